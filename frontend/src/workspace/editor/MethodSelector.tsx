import { useState } from 'react';
import { ChevronDown } from 'lucide-react';
import { OutsideDismiss } from '../../frame/OutsideDismiss';
import { methodBadgeText, methodColorClass } from '../MethodBadge';

export const METHODS = ['GET', 'POST', 'PUT', 'DELETE', 'PATCH', 'HEAD', 'OPTIONS'] as const;

export function MethodSelector({ method, onChange }: { method: string; onChange: (method: string) => void }) {
  const [open, setOpen] = useState(false);
  return (
    <OutsideDismiss isOpen={open} onDismiss={() => setOpen(false)} className="method-selector">
      <button
        type="button"
        className={`method-selector-button ${methodColorClass(method)}`}
        aria-haspopup="menu"
        aria-expanded={open}
        aria-label={`Method ${method}`}
        onClick={() => setOpen((wasOpen) => !wasOpen)}
      >
        <span className="method-selector-label">{methodBadgeText(method)}</span>
        <ChevronDown size={14} aria-hidden="true" />
      </button>
      {open && (
        <ul className="method-menu" role="menu">
          {METHODS.map((choice) => (
            <li key={choice} role="none">
              <button
                type="button"
                role="menuitem"
                className={`method-menu-item ${methodColorClass(choice)}${choice === method ? ' method-menu-item-current' : ''}`}
                onClick={() => {
                  setOpen(false);
                  onChange(choice);
                }}
              >
                {methodBadgeText(choice)}
              </button>
            </li>
          ))}
        </ul>
      )}
    </OutsideDismiss>
  );
}
