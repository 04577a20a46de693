import { useState } from 'react';
import { FilePlus, FolderPlus, Plus, Terminal } from 'lucide-react';
import { OutsideDismiss } from '../../frame/OutsideDismiss';

interface NewItemMenuProps {
  onNewRequest: () => void;
  onImportCurl: () => void;
  onNewFolder: () => void;
}

export function NewItemMenu({ onNewRequest, onImportCurl, onNewFolder }: NewItemMenuProps) {
  const [open, setOpen] = useState(false);
  const choose = (action: () => void) => () => {
    setOpen(false);
    action();
  };
  return (
    <OutsideDismiss isOpen={open} onDismiss={() => setOpen(false)} className="new-item-anchor">
      <button
        type="button"
        className="sidebar-icon-button"
        title="New item"
        aria-label="New item"
        aria-haspopup="menu"
        aria-expanded={open}
        onClick={() => setOpen((value) => !value)}
      >
        <Plus size={16} aria-hidden="true" />
      </button>
      {open && (
        <div className="card-menu tree-menu new-item-menu" role="menu">
          <button type="button" role="menuitem" className="card-menu-item" onClick={choose(onNewRequest)}>
            <FilePlus size={14} aria-hidden="true" />
            New Request
          </button>
          <button type="button" role="menuitem" className="card-menu-item" onClick={choose(onImportCurl)}>
            <Terminal size={14} aria-hidden="true" />
            Import cURL
          </button>
          <div className="card-menu-divider" role="separator" />
          <button type="button" role="menuitem" className="card-menu-item" onClick={choose(onNewFolder)}>
            <FolderPlus size={14} aria-hidden="true" />
            New Folder
          </button>
        </div>
      )}
    </OutsideDismiss>
  );
}
