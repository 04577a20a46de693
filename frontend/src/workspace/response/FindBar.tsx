import { useEffect, useRef, type KeyboardEvent } from 'react';
import { ChevronDown, ChevronUp, X } from 'lucide-react';

interface FindBarProps {
  query: string;
  onQuery: (query: string) => void;
  total: number | null;
  current: number;
  onMove: (step: 1 | -1) => void;
  onClose: () => void;
  // Bumped by each Ctrl/⌘+F so that the field takes the focus again.
  focusSignal: number;
}

function countText(query: string, total: number | null, current: number): string {
  if (query === '') return '';
  if (total === null) return 'Searching…';
  if (total === 0) return 'No results';
  return `${current + 1} of ${total}`;
}

export function FindBar({ query, onQuery, total, current, onMove, onClose, focusSignal }: FindBarProps) {
  const field = useRef<HTMLInputElement>(null);
  useEffect(() => {
    field.current?.focus();
    field.current?.select();
  }, [focusSignal]);

  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key === 'Escape') {
      event.preventDefault();
      event.stopPropagation();
      onClose();
    } else if (event.key === 'Enter' || event.key === 'ArrowDown' || event.key === 'ArrowUp') {
      event.preventDefault();
      onMove(event.key === 'ArrowUp' || (event.key === 'Enter' && event.shiftKey) ? -1 : 1);
    }
  };

  const movable = total !== null && total > 0;
  return (
    <div className="lv-find" role="search">
      <input
        ref={field}
        className="lv-find-field"
        aria-label="Find in response"
        placeholder="Find in response"
        value={query}
        onChange={(event) => onQuery(event.target.value)}
        onKeyDown={onKeyDown}
        spellCheck={false}
      />
      <span className="lv-find-count" aria-live="polite">
        {countText(query, total, current)}
      </span>
      <button type="button" className="response-icon" title="Previous match (Shift+Enter)" aria-label="Previous match" disabled={!movable} onClick={() => onMove(-1)}>
        <ChevronUp size={14} aria-hidden="true" />
      </button>
      <button type="button" className="response-icon" title="Next match (Enter)" aria-label="Next match" disabled={!movable} onClick={() => onMove(1)}>
        <ChevronDown size={14} aria-hidden="true" />
      </button>
      <button type="button" className="response-icon" title="Close (Esc)" aria-label="Close find" onClick={onClose}>
        <X size={14} aria-hidden="true" />
      </button>
    </div>
  );
}
