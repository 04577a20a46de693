import { useEffect, useRef, type FormEvent } from 'react';
import { FolderPlus } from 'lucide-react';
import { Modal } from '../../frame/Modal';

interface FolderDialogProps {
  isOpen: boolean;
  name: string;
  onNameChange: (name: string) => void;
  onCancel: () => void;
  onCreate: (trimmedName: string) => void;
}

// The typed name belongs to the page, so a cancelled dialog shows it again when reopened.
export function FolderDialog({ isOpen, name, onNameChange, onCancel, onCreate }: FolderDialogProps) {
  const fieldRef = useRef<HTMLInputElement>(null);
  const trimmed = name.trim();

  useEffect(() => {
    if (isOpen) fieldRef.current?.focus();
  }, [isOpen]);

  const submit = (event: FormEvent) => {
    event.preventDefault();
    if (trimmed !== '') onCreate(trimmed);
  };

  return (
    <Modal isOpen={isOpen} icon={<FolderPlus size={18} />} title="Create New Folder" closeLabel="Cancel" onClose={onCancel}>
      <form className="modal-form" onSubmit={submit}>
        <label className="field">
          <span className="field-label">Default Name</span>
          <input
            ref={fieldRef}
            value={name}
            placeholder="e.g. Authentication, Users API"
            onChange={(event) => onNameChange(event.target.value)}
          />
        </label>
        <footer className="modal-actions">
          <button type="button" className="button button-ghost" onClick={onCancel}>
            Cancel
          </button>
          <button type="submit" className="button button-primary" disabled={trimmed === ''}>
            Create Folder
          </button>
        </footer>
      </form>
    </Modal>
  );
}
