import { useId, useState, type CSSProperties } from 'react';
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

  const choose = (next: string) => {
    setOpen(false);
    onChange(next);
  };

  return (
    <OutsideDismiss isOpen={open} onDismiss={() => setOpen(false)} className={`select ${className ?? ''}`.trim()}>
      <button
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
        <ul className="select-list" role="listbox" id={listId} aria-label={ariaLabel}>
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
