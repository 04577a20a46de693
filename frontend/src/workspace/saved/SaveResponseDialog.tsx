import { useEffect, useRef, useState, type FormEvent } from 'react';
import { Save } from 'lucide-react';
import { Modal } from '../../frame/Modal';
import { notify } from '../../lib/notify';
import type { ResponseRecord } from '../../services/host.service';
import { RequestManager } from '../../services/RequestManager';
import type { RequestRecord } from '../../stores/RequestStore';

interface SaveResponseDialogProps {
  request: RequestRecord;
  response: ResponseRecord;
  onClose: () => void;
}

// The request's name and the time of day tell saved responses of one request apart.
export function proposedResponseName(requestName: string, now: Date): string {
  return `${requestName} - ${now.toLocaleTimeString()}`;
}

// Asks for a name and keeps the response under it. Shown only while open, so every opening
// proposes a fresh name.
export function SaveResponseDialog({ request, response, onClose }: SaveResponseDialogProps) {
  const [name, setName] = useState(() => proposedResponseName(request.name, new Date()));
  const fieldRef = useRef<HTMLInputElement>(null);
  const trimmed = name.trim();

  useEffect(() => {
    fieldRef.current?.focus();
    fieldRef.current?.select();
  }, []);

  const submit = (event: FormEvent) => {
    event.preventDefault();
    if (trimmed === '') return;
    onClose();
    RequestManager.saveCurrentResponse(request.id, trimmed, response).then(
      () => notify.success('Response saved'),
      () => notify.error('Failed to save response'),
    );
  };

  return (
    <Modal isOpen icon={<Save size={18} />} title="Save Response" closeLabel="Close" onClose={onClose}>
      <form className="modal-form" onSubmit={submit}>
        <label className="field">
          <span className="field-label">Name</span>
          <input ref={fieldRef} value={name} placeholder="Response name" onChange={(event) => setName(event.target.value)} />
        </label>
        <footer className="modal-actions">
          <button type="button" className="button button-ghost" onClick={onClose}>
            Cancel
          </button>
          <button type="submit" className="button button-primary" disabled={trimmed === ''}>
            Save
          </button>
        </footer>
      </form>
    </Modal>
  );
}
