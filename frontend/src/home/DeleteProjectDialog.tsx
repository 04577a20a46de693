import { useRef, useState } from 'react';
import { TriangleExclamationPoint } from 'lucide-react';
import { Modal } from '../frame/Modal';

interface DeleteProjectDialogProps {
  isOpen: boolean;
  onClose: () => void;
  onConfirm: () => Promise<void>;
  projectName: string;
}

export function DeleteProjectDialog({ isOpen, onClose, onConfirm, projectName }: DeleteProjectDialogProps) {
  const [deleting, setDeleting] = useState(false);
  const deletingRef = useRef(false);

  const confirm = async () => {
    if (deletingRef.current) return;
    deletingRef.current = true;
    setDeleting(true);
    try {
      await onConfirm();
    } catch (error) {
      console.error('Error deleting project:', error);
    } finally {
      deletingRef.current = false;
      setDeleting(false);
      onClose();
    }
  };

  return (
    <Modal
      isOpen={isOpen}
      icon={<TriangleExclamationPoint size={18} />}
      title="Delete project"
      closeLabel="Close delete project dialog"
      closeDisabled={deleting}
      onClose={onClose}
      tone="danger"
    >
      <div className="modal-body">
        <p>
          Are you sure you want to delete all the APIs in the project <strong>"{projectName}"</strong>?
        </p>
        <p className="modal-warning">This removes the local workspace and cannot be undone.</p>
      </div>
      <footer className="modal-actions">
        <button type="button" className="button button-ghost" disabled={deleting} onClick={onClose}>
          Cancel
        </button>
        <button type="button" className="button button-danger" disabled={deleting} onClick={() => void confirm()}>
          {deleting ? 'Deleting...' : 'Delete Project'}
        </button>
      </footer>
    </Modal>
  );
}
