import { useId, type ReactNode } from 'react';
import { X } from 'lucide-react';

interface ModalProps {
  isOpen: boolean;
  icon: ReactNode;
  title: string;
  subtitle?: string;
  closeLabel: string;
  closeDisabled?: boolean;
  onClose: () => void;
  tone?: 'default' | 'danger';
  children: ReactNode;
}

// A panel over a dimmed window. It closes only through its own buttons, never by a press outside or Escape.
export function Modal({ isOpen, icon, title, subtitle, closeLabel, closeDisabled, onClose, tone = 'default', children }: ModalProps) {
  const titleId = useId();
  if (!isOpen) return null;
  return (
    <div className="modal-backdrop">
      <div className={`modal-panel modal-${tone}`} role="dialog" aria-modal="true" aria-labelledby={titleId}>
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
