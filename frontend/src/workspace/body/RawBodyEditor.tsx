import { useLayoutEffect, useRef } from 'react';
import { useEditorSettings } from './useEditorSettings';
import './body.css';

export function RawBodyEditor({ value, onChange }: { value: string; onChange: (text: string) => void }) {
  const { fontSize, wordWrap } = useEditorSettings();
  const areaRef = useRef<HTMLTextAreaElement>(null);
  const emitted = useRef(value);

  // Uncontrolled, like the JSON editor, so a large body is not written back on every keystroke.
  useLayoutEffect(() => {
    if (areaRef.current && value !== emitted.current) {
      emitted.current = value;
      areaRef.current.value = value;
    }
  }, [value]);

  return (
    <textarea
      ref={areaRef}
      className={`raw-editor ${wordWrap ? 'editor-wrap' : 'editor-nowrap'}`}
      style={{ fontSize: `${fontSize}px` }}
      aria-label="Raw body"
      placeholder="Raw text content..."
      defaultValue={value}
      spellCheck={false}
      wrap={wordWrap ? 'soft' : 'off'}
      onInput={(event) => {
        emitted.current = event.currentTarget.value;
        onChange(event.currentTarget.value);
      }}
    />
  );
}
