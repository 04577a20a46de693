import { useEffect, useRef, useState, type FormEvent, type KeyboardEvent } from 'react';
import { SquareTerminal } from 'lucide-react';
import { Modal } from '../../frame/Modal';
import { importCurlCommand, importFailureMessage } from './importCurlCommand';
import './curlImport.css';

interface CurlImportDialogProps {
  open: boolean;
  projectId: string;
  folderId: string | null;
  onClose: () => void;
}

const FOCUS_DELAY_MS = 60;
const PLACEHOLDER = `curl -X POST 'https://api.example.com/items' \\
  -H 'Content-Type: application/json' \\
  -d '{"name": "Desk lamp"}' …`;
const HINT = 'Parsed locally. Credentials and request data never leave your device during import.';

// The command text lives as long as the dialog stays mounted, so Escape and reopening keep it.
export function CurlImportDialog({ open, projectId, folderId, onClose }: CurlImportDialogProps) {
  const [text, setText] = useState('');
  const [message, setMessage] = useState<string | null>(null);
  const [importing, setImporting] = useState(false);
  const importingRef = useRef(false);
  const fieldRef = useRef<HTMLTextAreaElement>(null);

  useEffect(() => {
    if (!open) return undefined;
    setMessage(null);
    const timer = window.setTimeout(() => fieldRef.current?.focus(), FOCUS_DELAY_MS);
    return () => window.clearTimeout(timer);
  }, [open]);

  const close = () => {
    if (importingRef.current) return;
    onClose();
  };

  const discard = () => {
    if (importingRef.current) return;
    setText('');
    setMessage(null);
    onClose();
  };

  const submit = async () => {
    if (importingRef.current) return;
    if (text.trim() === '') {
      setMessage('Paste a cURL command to continue.');
      return;
    }
    setMessage(null);
    importingRef.current = true;
    setImporting(true);
    try {
      await importCurlCommand(projectId, text, folderId);
      setText('');
      onClose();
    } catch (error) {
      setMessage(importFailureMessage(error));
    } finally {
      importingRef.current = false;
      setImporting(false);
    }
  };

  const onSubmit = (event: FormEvent) => {
    event.preventDefault();
    void submit();
  };

  // Control-Enter or Command-Enter imports from the field; plain Enter is a line break.
  const onFieldKeyDown = (event: KeyboardEvent<HTMLTextAreaElement>) => {
    if (event.key === 'Enter' && (event.ctrlKey || event.metaKey)) {
      event.preventDefault();
      void submit();
    }
  };

  return (
    <Modal
      isOpen={open}
      icon={<SquareTerminal size={18} />}
      title="Import from cURL"
      subtitle="Create an editable request from a command copied from your browser or documentation."
      closeLabel="Close"
      closeDisabled={importing}
      onClose={discard}
      onEscape={close}
      onBackdropPress={discard}
      panelClassName="curl-import-dialog"
    >
      <form className="modal-form" onSubmit={onSubmit}>
        <label className="field">
          <span className="field-label">cURL command</span>
          <textarea
            ref={fieldRef}
            className="mono curl-import-field"
            spellCheck={false}
            autoComplete="off"
            autoCapitalize="off"
            placeholder={PLACEHOLDER}
            value={text}
            onChange={(event) => {
              setText(event.target.value);
              setMessage(null);
            }}
            onKeyDown={onFieldKeyDown}
          />
        </label>
        {message !== null ? (
          <p className="curl-import-line curl-import-error" role="alert">
            {message}
          </p>
        ) : (
          <p className="curl-import-line">{HINT}</p>
        )}
        <footer className="modal-actions">
          <button type="button" className="button button-ghost" disabled={importing} onClick={discard}>
            Cancel
          </button>
          <button type="submit" className="button button-primary" disabled={importing || text.trim() === ''}>
            {importing ? 'Importing…' : 'Import request'}
          </button>
        </footer>
      </form>
    </Modal>
  );
}
