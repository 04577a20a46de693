import { useCallback, useEffect, useLayoutEffect, useRef, useState, type KeyboardEvent } from 'react';
import { JsonBlock, VIEW_GRANULE, type BlockView } from './JsonHighlight';
import { jsonKeyEdit } from './jsonKeys';
import { splitBlocks, updateBlocks, type TextBlock } from './textBlocks';
import { applyEditToTextarea } from './textareaEdit';
import { useEditorSettings } from './useEditorSettings';
import { useJsonValidity } from './useJsonValidity';
import './body.css';

interface JsonBodyEditorProps {
  value: string;
  onChange: (text: string) => void;
}

type Views = ReadonlyMap<number, BlockView>;

const HANDLED_KEYS = new Set(['Tab', 'Enter', '{', '[', '"']);

function sameViews(a: Views, b: Views): boolean {
  if (a.size !== b.size) return false;
  for (const [id, view] of a) {
    const other = b.get(id);
    if (!other || other.from !== view.from || other.to !== view.to) return false;
  }
  return true;
}

// Which blocks (and which part of a long block) lie within a viewport's height of the visible area.
function measureViews(layer: HTMLElement, blocks: readonly TextBlock[], wrap: boolean): Views {
  const elements = layer.children;
  const margin = layer.clientHeight;
  const top = layer.scrollTop - margin;
  const bottom = layer.scrollTop + layer.clientHeight + margin;
  let low = 0;
  let high = Math.min(elements.length, blocks.length) - 1;
  while (low < high) {
    const middle = (low + high) >> 1;
    const element = elements[middle] as HTMLElement;
    if (element.offsetTop + element.offsetHeight < top) low = middle + 1;
    else high = middle;
  }
  const views = new Map<number, BlockView>();
  for (let index = low; index < Math.min(elements.length, blocks.length); index += 1) {
    const element = elements[index] as HTMLElement;
    if (element.offsetTop > bottom) break;
    const length = blocks[index]!.text.length;
    let from = 0;
    let to = length;
    if (length > VIEW_GRANULE) {
      // Long lines: estimate the visible stretch from the position within the block.
      const [start, end, span] = wrap
        ? [top - element.offsetTop, bottom - element.offsetTop, element.offsetHeight]
        : [layer.scrollLeft - layer.clientWidth, layer.scrollLeft + 2 * layer.clientWidth, layer.scrollWidth];
      const granule = (offset: number) => Math.floor(Math.max(0, Math.min(1, offset / Math.max(span, 1))) * length / VIEW_GRANULE);
      from = granule(start) * VIEW_GRANULE;
      to = Math.min(length, (granule(end) + 1) * VIEW_GRANULE);
    }
    views.set(blocks[index]!.id, { from, to });
  }
  return views;
}

export function JsonBodyEditor({ value, onChange }: JsonBodyEditorProps) {
  const { fontSize, wordWrap } = useEditorSettings();
  const areaRef = useRef<HTMLTextAreaElement>(null);
  const layerRef = useRef<HTMLDivElement>(null);
  const emitted = useRef(value);
  const model = useRef<{ text: string; blocks: TextBlock[] } | null>(null);
  const [views, setViews] = useState<Views>(() => new Map());
  const frame = useRef(0);
  const valid = useJsonValidity(value);

  if (model.current === null) model.current = { text: value, blocks: splitBlocks(value) };
  else if (model.current.text !== value) {
    model.current = { text: value, blocks: updateBlocks(model.current.blocks, model.current.text, value) };
  }
  const blocks = model.current.blocks;

  // The text area is left uncontrolled: writing a large value back on every keystroke is costly.
  useLayoutEffect(() => {
    const area = areaRef.current;
    if (area && value !== emitted.current) {
      emitted.current = value;
      area.value = value;
    }
  }, [value]);

  const remeasure = useCallback(() => {
    cancelAnimationFrame(frame.current);
    frame.current = requestAnimationFrame(() => {
      const layer = layerRef.current;
      const area = areaRef.current;
      if (!layer || !area || !model.current) return;
      layer.scrollTop = area.scrollTop;
      layer.scrollLeft = area.scrollLeft;
      const next = measureViews(layer, model.current.blocks, wordWrap);
      setViews((current) => (sameViews(current, next) ? current : next));
    });
  }, [wordWrap]);

  useEffect(() => {
    remeasure();
  }, [blocks, fontSize, remeasure]);

  useEffect(() => {
    const area = areaRef.current;
    if (!area) return undefined;
    const observer = new ResizeObserver(remeasure);
    observer.observe(area);
    return () => {
      observer.disconnect();
      cancelAnimationFrame(frame.current);
    };
  }, [remeasure]);

  const syncScroll = () => {
    const layer = layerRef.current;
    const area = areaRef.current;
    if (layer && area) {
      layer.scrollTop = area.scrollTop;
      layer.scrollLeft = area.scrollLeft;
    }
    remeasure();
  };

  const handleKeyDown = (event: KeyboardEvent<HTMLTextAreaElement>) => {
    if (!HANDLED_KEYS.has(event.key) || event.ctrlKey || event.metaKey || event.altKey || event.nativeEvent.isComposing) return;
    const area = event.currentTarget;
    const edit = jsonKeyEdit({ text: area.value, start: area.selectionStart, end: area.selectionEnd }, event.key);
    if (!edit) return;
    event.preventDefault();
    applyEditToTextarea(area, edit);
  };

  const style = { fontSize: `${fontSize}px` };
  return (
    <div className={`json-editor ${wordWrap ? 'editor-wrap' : 'editor-nowrap'}${valid ? '' : ' json-editor-invalid'}`}>
      <div ref={layerRef} className="json-editor-layer" style={style} aria-hidden="true">
        {blocks.map((entry) => (
          <JsonBlock key={entry.id} block={entry} view={views.get(entry.id) ?? null} />
        ))}
      </div>
      <textarea
        ref={areaRef}
        className="json-editor-input"
        style={style}
        aria-label="JSON body"
        aria-invalid={!valid}
        defaultValue={value}
        spellCheck={false}
        autoCorrect="off"
        autoCapitalize="off"
        autoComplete="off"
        wrap={wordWrap ? 'soft' : 'off'}
        onKeyDown={handleKeyDown}
        onScroll={syncScroll}
        onInput={(event) => {
          const text = event.currentTarget.value;
          emitted.current = text;
          onChange(text);
        }}
      />
    </div>
  );
}
