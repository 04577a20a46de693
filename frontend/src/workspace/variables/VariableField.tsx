import { useId, useRef, useState, type KeyboardEvent } from 'react';
import type { ResolvedVariables } from '../../lib/variableSet';
import { BadgeText } from './BadgeText';
import { hasReference } from './references';
import { variableSuggestions } from './suggestions';
import { useFocusGroup, type FocusGroup } from './useFocusGroup';
import './variables.css';

type FieldElement = HTMLInputElement | HTMLTextAreaElement;

export interface VariableFieldProps {
  value: string;
  onChange: (text: string) => void;
  names: readonly string[];
  resolved: ResolvedVariables;
  placeholder?: string;
  multiline?: boolean;
  masked?: boolean;
  ariaLabel?: string;
  className?: string;
  // Cells of one table share a group; a field on its own keeps its own.
  focusGroup?: FocusGroup;
  focusKey?: string;
  focusDelayMs?: number;
  // Entries to offer before the variable references (header values), already filtered.
  suggestions?: readonly string[];
  onKeyDown?: (event: KeyboardEvent<FieldElement>) => void;
  navCell?: string;
  // Plain key cells show their text as typed, never as badges.
  badges?: boolean;
}

export function VariableField({
  value,
  onChange,
  names,
  resolved,
  placeholder,
  multiline = false,
  masked = false,
  ariaLabel,
  className,
  focusGroup,
  focusKey = 'field',
  focusDelayMs = 120,
  suggestions,
  onKeyDown,
  navCell,
  badges = true,
}: VariableFieldProps) {
  const ownGroup = useFocusGroup(focusDelayMs);
  const group = focusGroup ?? ownGroup;
  const focused = group.focusedKey === focusKey;
  const fieldRef = useRef<FieldElement | null>(null);
  const listId = useId();
  const [highlight, setHighlight] = useState(-1);
  const [dismissed, setDismissed] = useState(false);

  const entries = suggestions ?? variableSuggestions(names, value);
  const listOpen = focused && !dismissed && entries.length > 0;
  const showBadges = badges && !focused && hasReference(value);

  const choose = (entry: string) => {
    onChange(entry);
    setHighlight(-1);
    setDismissed(true);
  };

  const handleKeyDown = (event: KeyboardEvent<FieldElement>) => {
    if (listOpen && (event.key === 'ArrowDown' || event.key === 'ArrowUp')) {
      event.preventDefault();
      const step = event.key === 'ArrowDown' ? 1 : -1;
      setHighlight((index) => (index + step + entries.length) % entries.length);
      return;
    }
    if (listOpen && event.key === 'Enter' && highlight >= 0 && highlight < entries.length) {
      event.preventDefault();
      choose(entries[highlight]!);
      return;
    }
    if (listOpen && event.key === 'Escape') {
      event.preventDefault();
      setDismissed(true);
      return;
    }
    onKeyDown?.(event);
  };

  const common = {
    className: `variable-field-input${showBadges ? ' variable-field-input-hidden' : ''}`,
    value,
    placeholder,
    'aria-label': ariaLabel,
    'aria-autocomplete': 'list' as const,
    'aria-controls': listOpen ? listId : undefined,
    'data-nav-cell': navCell,
    spellCheck: false,
    autoComplete: 'off',
    onFocus: () => {
      setDismissed(false);
      group.focus(focusKey);
    },
    onBlur: () => group.blur(focusKey),
    onKeyDown: handleKeyDown,
    onChange: (event: { target: { value: string } }) => {
      setDismissed(false);
      setHighlight(-1);
      onChange(event.target.value);
    },
  };

  return (
    <div className={`variable-field${multiline ? ' variable-field-multiline' : ''} ${className ?? ''}`.trim()}>
      {multiline ? (
        <textarea ref={(node) => void (fieldRef.current = node)} {...common} />
      ) : (
        <input ref={(node) => void (fieldRef.current = node)} type={masked ? 'password' : 'text'} {...common} />
      )}
      {showBadges && (
        <div
          className="variable-field-display"
          onMouseDown={(event) => {
            event.preventDefault();
            fieldRef.current?.focus();
          }}
        >
          <BadgeText text={value} resolved={resolved} masked={masked} />
        </div>
      )}
      {listOpen && (
        <ul className="variable-suggestions" role="listbox" id={listId}>
          {entries.map((entry, index) => (
            <li
              key={entry}
              role="option"
              aria-selected={index === highlight}
              className={`variable-suggestion${index === highlight ? ' variable-suggestion-active' : ''}`}
              onMouseDown={(event) => event.preventDefault()}
              onClick={() => choose(entry)}
            >
              {entry}
            </li>
          ))}
        </ul>
      )}
    </div>
  );
}
