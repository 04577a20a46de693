import { useEffect, useRef, useState, type FormEvent } from 'react';
import { FolderPlus } from 'lucide-react';
import { ProjectManager } from '../services/ProjectManager';
import type { ProjectRecord } from '../stores/ProjectStore';
import { Modal } from '../frame/Modal';
import { drawProjectColor } from './projectColor';

interface CreateProjectDialogProps {
  isOpen: boolean;
  onClose: () => void;
  onCreated: (project: ProjectRecord) => void;
}

export function CreateProjectDialog({ isOpen, onClose, onCreated }: CreateProjectDialogProps) {
  // The texts live as long as the frame, so closing and reopening keeps what was typed.
  const [name, setName] = useState('');
  const [baseUrl, setBaseUrl] = useState('');
  const [description, setDescription] = useState('');
  const [submitting, setSubmitting] = useState(false);
  const submittingRef = useRef(false);
  const nameRef = useRef<HTMLInputElement>(null);

  useEffect(() => {
    if (isOpen) nameRef.current?.focus();
  }, [isOpen]);

  const canSubmit = name.trim() !== '' && !submitting;

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    if (name.trim() === '' || submittingRef.current) return;
    submittingRef.current = true;
    setSubmitting(true);
    try {
      const project = await ProjectManager.createNewProject(name, description, drawProjectColor(), baseUrl.trim());
      onCreated(project);
      onClose();
      setName('');
      setBaseUrl('');
      setDescription('');
    } catch (error) {
      console.error('Error creating project:', error);
    } finally {
      submittingRef.current = false;
      setSubmitting(false);
    }
  };

  return (
    <Modal
      isOpen={isOpen}
      icon={<FolderPlus size={18} />}
      title="Create a project"
      subtitle="A fresh, isolated API workspace."
      closeLabel="Close create project dialog"
      onClose={onClose}
    >
      <form className="modal-form" onSubmit={(event) => void submit(event)}>
        <label className="field">
          <span className="field-label">
            Project name <span className="field-required">*</span>
          </span>
          <input
            ref={nameRef}
            type="text"
            placeholder="Payments API"
            value={name}
            onChange={(event) => setName(event.target.value)}
          />
        </label>
        <label className="field">
          <span className="field-label">
            Base URL <span className="field-optional">(optional)</span>
          </span>
          <input
            type="text"
            className="mono"
            placeholder="http://localhost:3000"
            value={baseUrl}
            onChange={(event) => setBaseUrl(event.target.value)}
          />
        </label>
        <label className="field">
          <span className="field-label">Description</span>
          <textarea
            placeholder="What will live in this workspace?"
            value={description}
            onChange={(event) => setDescription(event.target.value)}
          />
        </label>
        <footer className="modal-actions">
          <button type="button" className="button button-ghost" onClick={onClose}>
            Cancel
          </button>
          <button type="submit" className="button button-primary" disabled={!canSubmit}>
            {submitting ? 'Creating...' : 'Create Project'}
          </button>
        </footer>
      </form>
    </Modal>
  );
}
