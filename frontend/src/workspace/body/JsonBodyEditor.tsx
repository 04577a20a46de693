import { useLayoutEffect, useRef } from 'react';
import { JsonSurface } from './jsonSurface';
import { useEditorSettings } from './useEditorSettings';
import { useJsonValidity } from './useJsonValidity';
import './body.css';

interface JsonBodyEditorProps {
  value: string;
  onChange: (text: string) => void;
}

export function JsonBodyEditor({ value, onChange }: JsonBodyEditorProps) {
  const { fontSize, wordWrap } = useEditorSettings();
  const rootRef = useRef<HTMLDivElement>(null);
  const surface = useRef<JsonSurface | null>(null);
  const emitted = useRef(value);
  const latestChange = useRef(onChange);
  latestChange.current = onChange;
  const valid = useJsonValidity(value);

  // The surface draws its own content; React only owns the element around it.
  useLayoutEffect(() => {
    const created = new JsonSurface(rootRef.current!, emitted.current, (text) => {
      emitted.current = text;
      latestChange.current(text);
    });
    surface.current = created;
    return () => created.destroy();
  }, []);

  useLayoutEffect(() => {
    if (value !== emitted.current) {
      emitted.current = value;
      surface.current?.setText(value);
    }
  }, [value]);

  return (
    <div className={`json-editor ${wordWrap ? 'editor-wrap' : 'editor-nowrap'}${valid ? '' : ' json-editor-invalid'}`}>
      <div
        ref={rootRef}
        className="json-editor-surface"
        style={{ fontSize: `${fontSize}px` }}
        contentEditable="plaintext-only"
        suppressContentEditableWarning
        role="textbox"
        aria-multiline="true"
        aria-label="JSON body"
        aria-invalid={!valid}
        spellCheck={false}
        autoCorrect="off"
        autoCapitalize="off"
        translate="no"
      />
    </div>
  );
}
