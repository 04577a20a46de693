import { useRef, useState, type FocusEvent } from 'react';
import { flushSync } from 'react-dom';
import { Search, X } from 'lucide-react';

interface SearchFieldProps {
  value: string;
  onChange: (value: string) => void;
}

export function SearchField({ value, onChange }: SearchFieldProps) {
  const inputRef = useRef<HTMLInputElement>(null);
  // In a narrow window the field folds into a button and opens over the bar while in use.
  const [unfolded, setUnfolded] = useState(false);
  const foldWhenLeft = (event: FocusEvent<HTMLDivElement>) => {
    if (!event.currentTarget.contains(event.relatedTarget)) setUnfolded(false);
  };
  return (
    <div
      className={`search-field${unfolded ? ' search-field-unfolded' : ''}${value ? ' search-field-filled' : ''}`}
      onBlur={foldWhenLeft}
      onKeyDown={(event) => {
        if (event.key === 'Escape') setUnfolded(false);
      }}
    >
      <button
        type="button"
        className="search-field-unfold"
        aria-label="Search projects"
        aria-expanded={unfolded}
        onClick={() => {
          // Focus moves within the same task: the button hides once unfolded, and a focused button that
          // hides is blurred by the browser, which would fold the field again.
          flushSync(() => setUnfolded(true));
          inputRef.current?.focus();
        }}
      >
        <Search size={17} aria-hidden="true" />
      </button>
      <Search className="search-field-icon" size={15} aria-hidden="true" />
      <input
        ref={inputRef}
        type="search"
        placeholder="Search projects..."
        aria-label="Search projects"
        value={value}
        onChange={(event) => onChange(event.target.value)}
      />
      {value && (
        <button
          type="button"
          className="search-field-clear"
          aria-label="Clear search"
          onClick={() => {
            onChange('');
            // The button goes away with the text; keep the keyboard in the field.
            inputRef.current?.focus();
          }}
        >
          <X size={13} aria-hidden="true" />
        </button>
      )}
    </div>
  );
}
