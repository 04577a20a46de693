import { Trash2 } from 'lucide-react';
import { Modal } from '../frame/Modal';

interface DeleteEnvironmentDialogProps {
  name: string | null;
  onCancel: () => void;
  onConfirm: () => void;
}

export function DeleteEnvironmentDialog({ name, onCancel, onConfirm }: DeleteEnvironmentDialogProps) {
  return (
    <Modal
      isOpen={name !== null}
      icon={<Trash2 size={18} />}
      title="Delete Environment"
      closeLabel="Close delete environment dialog"
      onClose={onCancel}
      tone="danger"
    >
      <div className="modal-body">
        <p>
          Are you sure you want to delete the environment <strong>"{name}"</strong>? All its variables will be permanently removed.
        </p>
      </div>
      <footer className="modal-actions">
        <button type="button" className="button button-ghost" onClick={onCancel}>
          Cancel
        </button>
        <button type="button" className="button button-danger" onClick={onConfirm}>
          Delete
        </button>
      </footer>
    </Modal>
  );
}
