import { useEffect } from 'react';
import { CircleCheck, CircleExclamationPoint, Info, TriangleExclamationPoint, X } from 'lucide-react';
import type { ToastKind } from '../../lib/notify';
import type { ShownToast } from './toastQueue';

const kindIcons: Record<ToastKind, typeof Info> = {
  success: CircleCheck,
  error: CircleExclamationPoint,
  warning: TriangleExclamationPoint,
  info: Info,
};

interface ToastItemProps {
  toast: ShownToast;
  lifetimeMs: number;
  onClose: (id: number) => void;
}

export function ToastItem({ toast, lifetimeMs, onClose }: ToastItemProps) {
  const { id, kind, text, leaving } = toast;

  // Counts from the moment the toast is shown; hover and focus changes do not pause it.
  useEffect(() => {
    const timer = setTimeout(() => onClose(id), lifetimeMs);
    return () => clearTimeout(timer);
  }, [id, lifetimeMs, onClose]);

  const Icon = kindIcons[kind];
  return (
    <div
      className={`toast toast-${kind}${leaving ? ' toast-leaving' : ''}`}
      role={kind === 'error' ? 'alert' : 'status'}
      onClick={() => onClose(id)}
    >
      <Icon className="toast-icon" size={18} aria-hidden="true" />
      <span className="toast-text">{text}</span>
      <button
        type="button"
        className="toast-close"
        aria-label="Cerrar notificación"
        onClick={(event) => {
          event.stopPropagation();
          onClose(id);
        }}
      >
        <X size={14} aria-hidden="true" />
      </button>
    </div>
  );
}
