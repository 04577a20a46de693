import { useEffect, useRef, useState, type KeyboardEvent } from 'react';
import type { ResolvedVariables } from '../../lib/variableSet';
import { BadgeText } from '../variables/BadgeText';
import { hasReference } from '../variables/references';
import { applyUrlCompletion, urlCompletionQuery, urlCompletions, type UrlCompletion, type UrlCompletionQuery } from '../variables/suggestions';

interface UrlFieldProps {
  url: string;
  onChange: (text: string) => void;
  onSend: () => void;
  resolved: ResolvedVariables;
  onBadgeClick: (name: string, exists: boolean) => void;
}

const NEW_REQUEST_URL = '{{baseUrl}}/';

export function UrlField({ url, onChange, onSend, resolved, onBadgeClick }: UrlFieldProps) {
  const inputRef = useRef<HTMLInputElement>(null);
  const [editing, setEditing] = useState(url === NEW_REQUEST_URL);
  const [query, setQuery] = useState<UrlCompletionQuery | null>(null);
  const [highlight, setHighlight] = useState(0);
  const pendingCaret = useRef<number | null>(null);

  // A request just created goes straight to typing its path.
  useEffect(() => {
    if (url !== NEW_REQUEST_URL) return undefined;
    const timer = setTimeout(() => {
      const input = inputRef.current;
      if (!input) return;
      input.focus();
      input.setSelectionRange(input.value.length, input.value.length);
    }, 60);
    return () => clearTimeout(timer);
    // Only the URL the page opened with counts.
  }, []);

  useEffect(() => {
    if (pendingCaret.current !== null && inputRef.current) {
      inputRef.current.setSelectionRange(pendingCaret.current, pendingCaret.current);
      pendingCaret.current = null;
    }
  });

  const completions: UrlCompletion[] = query ? urlCompletions(resolved, query.partial) : [];
  const listOpen = editing && completions.length > 0;

  const refreshQuery = (input: HTMLInputElement) => {
    setQuery(urlCompletionQuery(input.value, input.selectionStart ?? input.value.length));
    setHighlight(0);
  };

  const complete = (entry: UrlCompletion) => {
    const input = inputRef.current;
    if (!input || !query) return;
    const next = applyUrlCompletion(input.value, input.selectionStart ?? input.value.length, query, entry.reference);
    pendingCaret.current = next.caret;
    setQuery(null);
    onChange(next.text);
  };

  const handleKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (listOpen) {
      if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
        event.preventDefault();
        const step = event.key === 'ArrowDown' ? 1 : -1;
        setHighlight((index) => (index + step + completions.length) % completions.length);
        return;
      }
      if (event.key === 'Enter' || event.key === 'Tab') {
        event.preventDefault();
        complete(completions[highlight] ?? completions[0]!);
        return;
      }
      if (event.key === 'Escape') {
        event.preventDefault();
        setQuery(null);
        return;
      }
    }
    if (event.key === 'Enter') {
      event.preventDefault();
      onSend();
    }
  };

  return (
    <div className="url-field">
      <input
        ref={inputRef}
        className={`url-input${editing ? '' : ' url-input-hidden'}`}
        aria-label="Request URL"
        placeholder="{{baseUrl}}/endpoint"
        value={url}
        spellCheck={false}
        autoComplete="off"
        onFocus={(event) => {
          setEditing(true);
          refreshQuery(event.currentTarget);
        }}
        onBlur={() => {
          setEditing(false);
          setQuery(null);
        }}
        onChange={(event) => {
          onChange(event.target.value);
          refreshQuery(event.currentTarget);
        }}
        onSelect={(event) => refreshQuery(event.currentTarget)}
        onKeyDown={handleKeyDown}
      />
      {!editing && (
        <div
          className={`url-display${url === '' ? ' url-display-empty' : ''}`}
          data-testid="url-display"
          onMouseDown={(event) => {
            if ((event.target as HTMLElement).closest('.variable-badge')) return;
            event.preventDefault();
            inputRef.current?.focus();
          }}
        >
          {url === '' ? (
            'Enter request URL'
          ) : hasReference(url) ? (
            <BadgeText text={url} resolved={resolved} onBadgeClick={(name, exists) => onBadgeClick(name, exists)} />
          ) : (
            url
          )}
        </div>
      )}
      {listOpen && (
        <ul className="url-completions" role="listbox" aria-label="Variables">
          {completions.map((entry, index) => (
            <li
              key={entry.name}
              role="option"
              aria-selected={index === highlight}
              className={`url-completion${index === highlight ? ' url-completion-active' : ''}`}
              onMouseDown={(event) => event.preventDefault()}
              onClick={() => complete(entry)}
            >
              <span className="url-completion-reference">{entry.reference}</span>
              <span className="url-completion-value">{entry.value === '' ? 'empty' : entry.value}</span>
            </li>
          ))}
        </ul>
      )}
    </div>
  );
}
