import { useEffect } from 'react';
import { X } from 'lucide-react';

// The preferences dialog shell; its pages arrive with the settings work.
export default function Settings({ onClose }: { onClose: () => void }) {
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (event.key === 'Escape') onClose();
    };
    document.addEventListener('keydown', onKey);
    return () => document.removeEventListener('keydown', onKey);
  }, [onClose]);

  return (
    <div className="modal-backdrop" onMouseDown={(event) => event.target === event.currentTarget && onClose()}>
      <div className="modal-panel settings-dialog" role="dialog" aria-modal="true" aria-label="Settings">
        <header className="modal-header">
          <div className="modal-titles">
            <h2>
              Settings <span className="settings-dialog-crumb">/ Preferences</span>
            </h2>
          </div>
          <button type="button" className="modal-close" aria-label="Close Settings" onClick={onClose}>
            <X size={16} aria-hidden="true" />
          </button>
        </header>
      </div>
    </div>
  );
}
