import { useEffect, useId, useRef, useState, type CSSProperties, type KeyboardEvent } from 'react';
import { ChevronDown } from 'lucide-react';
import { OutsideDismiss } from './OutsideDismiss';

export interface SelectOption {
  value: string;
  label: string;
  style?: CSSProperties;
}

interface SelectProps {
  value: string;
  onChange: (value: string) => void;
  options: readonly SelectOption[];
  className?: string;
  'aria-label'?: string;
}

export function Select({ value, onChange, options, className, 'aria-label': ariaLabel }: SelectProps) {
  const [open, setOpen] = useState(false);
  const listId = useId();
  const current = options.find((option) => option.value === value);
  const listRef = useRef<HTMLUListElement>(null);
  const triggerRef = useRef<HTMLButtonElement>(null);

  // Keyboard users land on the current option and move with the arrow keys.
  useEffect(() => {
    if (!open) return;
    const list = listRef.current;
    const target = list?.querySelector<HTMLElement>('[aria-selected="true"]') ?? list?.querySelector<HTMLElement>('[role="option"]');
    target?.focus();
  }, [open]);

  const moveFocus = (event: KeyboardEvent<HTMLUListElement>) => {
    if (event.key !== 'ArrowDown' && event.key !== 'ArrowUp') return;
    event.preventDefault();
    const items = Array.from(listRef.current?.querySelectorAll<HTMLElement>('[role="option"]') ?? []);
    const index = items.indexOf(document.activeElement as HTMLElement);
    const next = event.key === 'ArrowDown' ? Math.min(index + 1, items.length - 1) : Math.max(index - 1, 0);
    items[next]?.focus();
  };

  const choose = (next: string) => {
    setOpen(false);
    triggerRef.current?.focus();
    onChange(next);
  };

  return (
    <OutsideDismiss isOpen={open} onDismiss={() => setOpen(false)} className={`select ${className ?? ''}`.trim()}>
      <button
        ref={triggerRef}
        type="button"
        className="select-trigger"
        aria-haspopup="listbox"
        aria-expanded={open}
        aria-controls={open ? listId : undefined}
        aria-label={ariaLabel}
        onClick={() => setOpen((wasOpen) => !wasOpen)}
      >
        <span className="select-value" style={current?.style}>
          {current ? current.label : value}
        </span>
        <ChevronDown className={`select-chevron${open ? ' select-chevron-open' : ''}`} size={15} aria-hidden="true" />
      </button>
      {open && (
        <ul ref={listRef} className="select-list" role="listbox" id={listId} aria-label={ariaLabel} onKeyDown={moveFocus}>
          {options.map((option) => {
            const selected = option.value === value;
            return (
              <li
                key={option.value}
                role="option"
                aria-selected={selected}
                className={`select-option${selected ? ' select-option-selected' : ''}`}
                style={option.style}
                tabIndex={-1}
                onClick={() => choose(option.value)}
                onKeyDown={(event) => {
                  if (event.key === 'Enter' || event.key === ' ') {
                    event.preventDefault();
                    choose(option.value);
                  }
                }}
              >
                {option.label}
              </li>
            );
          })}
        </ul>
      )}
    </OutsideDismiss>
  );
}
