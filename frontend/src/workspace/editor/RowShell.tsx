import type { ReactNode } from 'react';
import { Trash2 } from 'lucide-react';

interface RowShellProps {
  last: boolean;
  active: boolean;
  deleteHint: string;
  onToggle: (active: boolean) => void;
  onDelete: () => void;
  children: ReactNode;
}

// A table row: check box, the cells, and a delete action; the trailing blank row has neither.
export function RowShell({ last, active, deleteHint, onToggle, onDelete, children }: RowShellProps) {
  return (
    <div className={`kv-row${!active && !last ? ' kv-row-disabled' : ''}`}>
      <span className="kv-check">
        <input
          type="checkbox"
          aria-label="Enabled"
          checked={!last && active}
          disabled={last}
          onChange={(event) => onToggle(event.target.checked)}
        />
      </span>
      {children}
      <span className="kv-delete-cell">
        {!last && (
          <button type="button" className="kv-delete" title={deleteHint} aria-label={deleteHint} onClick={onDelete}>
            <Trash2 size={14} aria-hidden="true" />
          </button>
        )}
      </span>
    </div>
  );
}
