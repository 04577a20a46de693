import { useEffect, useState } from 'react';
import { Copy, Minus, Square, X } from 'lucide-react';
import { isMaximised, minimise, quit, toggleMaximise, windowControlsAvailable } from '../bridge/window';

export function WindowControls() {
  const [maximised, setMaximised] = useState(false);

  useEffect(() => {
    if (!windowControlsAvailable()) return undefined;
    // Also catches maximising by the window manager's own gestures.
    const askState = () => {
      isMaximised().then(setMaximised, () => {});
    };
    askState();
    window.addEventListener('resize', askState);
    return () => window.removeEventListener('resize', askState);
  }, []);

  const onToggle = () => {
    // Without a window there is nothing to toggle, so the shown state must not flip either.
    if (!windowControlsAvailable()) return;
    toggleMaximise();
    setMaximised((was) => !was);
  };

  return (
    <div className="window-controls" role="group" aria-label="Window controls" data-no-drag>
      <button
        type="button"
        className="window-control"
        aria-label="Minimize window"
        title="Minimize"
        onClick={minimise}
      >
        <Minus size={15} strokeWidth={1.5} aria-hidden="true" />
      </button>
      <button
        type="button"
        className="window-control"
        aria-label={maximised ? 'Restore window' : 'Maximize window'}
        title={maximised ? 'Restore' : 'Maximize'}
        onClick={onToggle}
      >
        {maximised ? (
          <Copy size={13} strokeWidth={1.5} aria-hidden="true" />
        ) : (
          <Square size={12} strokeWidth={1.5} aria-hidden="true" />
        )}
      </button>
      <button
        type="button"
        className="window-control window-control-close"
        aria-label="Close application"
        title="Close"
        onClick={quit}
      >
        <X size={16} strokeWidth={1.5} aria-hidden="true" />
      </button>
    </div>
  );
}
