import { useEffect, useId, useRef, type KeyboardEvent, type ReactNode } from 'react';
import { X } from 'lucide-react';
import { cycleFocusInside } from './focusCycle';

interface ModalProps {
  isOpen: boolean;
  icon: ReactNode;
  title: string;
  subtitle?: string;
  closeLabel: string;
  closeDisabled?: boolean;
  onClose: () => void;
  tone?: 'default' | 'danger';
  panelClassName?: string;
  // Dialogs that may be dismissed more lightly than through their buttons opt in here.
  onEscape?: () => void;
  onBackdropPress?: () => void;
  children: ReactNode;
}

// A panel over a dimmed window. Unless it opts in, it closes only through its own buttons, never by a
// press outside or Escape.
export function Modal({
  isOpen,
  icon,
  title,
  subtitle,
  closeLabel,
  closeDisabled,
  onClose,
  tone = 'default',
  panelClassName,
  onEscape,
  onBackdropPress,
  children,
}: ModalProps) {
  const titleId = useId();
  const panelRef = useRef<HTMLDivElement>(null);

  // Focus starts inside the dialog, so Tab cannot wander into the window behind it, and goes back
  // where it was when the dialog closes.
  useEffect(() => {
    if (!isOpen) return undefined;
    const previous = document.activeElement instanceof HTMLElement ? document.activeElement : null;
    const panel = panelRef.current;
    if (panel && !panel.contains(document.activeElement)) panel.focus();
    return () => previous?.focus();
  }, [isOpen]);

  // Tab cycles inside the panel while it is open.
  const keepFocusInside = (event: KeyboardEvent<HTMLDivElement>) => {
    if (event.key === 'Escape' && onEscape) {
      event.preventDefault();
      onEscape();
      return;
    }
    if (panelRef.current) cycleFocusInside(panelRef.current, event);
  };

  if (!isOpen) return null;
  return (
    <div
      className="modal-backdrop"
      onMouseDown={(event) => {
        if (event.target === event.currentTarget) onBackdropPress?.();
      }}
    >
      <div
        ref={panelRef}
        className={`modal-panel modal-${tone}${panelClassName ? ` ${panelClassName}` : ''}`}
        role="dialog"
        aria-modal="true"
        aria-labelledby={titleId}
        tabIndex={-1}
        onKeyDown={keepFocusInside}
      >
        <header className="modal-header">
          <span className="modal-icon" aria-hidden="true">
            {icon}
          </span>
          <div className="modal-titles">
            <h2 id={titleId}>{title}</h2>
            {subtitle && <p>{subtitle}</p>}
          </div>
          <button type="button" className="modal-close" aria-label={closeLabel} disabled={closeDisabled} onClick={onClose}>
            <X size={16} aria-hidden="true" />
          </button>
        </header>
        {children}
      </div>
    </div>
  );
}
