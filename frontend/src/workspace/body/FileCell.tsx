import { FolderOpen } from 'lucide-react';
import { openFileDialog } from '../../services/host.service';
import { fileNameOf } from './formRows';
import { moveBetweenCells } from './cellNavigation';

interface FileCellProps {
  path: string;
  onChange: (path: string) => void;
  // The host has no file dialog (browser mode): the path can be typed instead.
  typedPath: boolean;
  onDialogUnavailable: () => void;
}

export function FileCell({ path, onChange, typedPath, onDialogUnavailable }: FileCellProps) {
  const choose = async () => {
    try {
      const chosen = await openFileDialog();
      if (chosen !== '') onChange(chosen);
    } catch (error) {
      console.error('Failed to select file', error);
      onDialogUnavailable();
    }
  };

  return (
    <div className="file-cell">
      <button type="button" className="file-cell-button" onClick={() => void choose()}>
        <FolderOpen size={14} aria-hidden="true" />
        Select File
      </button>
      {typedPath ? (
        <input
          className="file-cell-path"
          aria-label="File path"
          placeholder="/path/to/file"
          value={path}
          spellCheck={false}
          data-nav-cell="value"
          onKeyDown={moveBetweenCells}
          onChange={(event) => onChange(event.target.value)}
        />
      ) : (
        <span className={`file-cell-name${path === '' ? ' file-cell-empty' : ''}`} title={path || undefined}>
          {path === '' ? 'No file selected' : fileNameOf(path)}
        </span>
      )}
    </div>
  );
}
