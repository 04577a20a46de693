import { useRef, useState } from 'react';
import { Pencil, Save, Terminal } from 'lucide-react';
import { notify } from '../../lib/notify';
import { RequestManager } from '../../services/RequestManager';
import { useProjectStore, type ProjectRecord } from '../../stores/ProjectStore';
import { useRequestStore, type CollectionRecord, type RequestRecord } from '../../stores/RequestStore';
import { requestDisplayName } from '../requestDisplay';
import { folderPath } from './folderPath';

const NO_FOLDERS: readonly CollectionRecord[] = [];

interface RequestNameHeaderProps {
  project: ProjectRecord | null;
  request: RequestRecord;
  method: string;
  url: string;
  onSave: () => void;
  onCopyCurl: () => void;
}

function RenameField({ request, displayName, onDone }: { request: RequestRecord; displayName: string; onDone: () => void }) {
  const stored = request.name ?? '';
  const [text, setText] = useState(stored === '' ? displayName : stored);
  const committing = useRef(false);
  const cancelled = useRef(false);

  const commit = async () => {
    if (committing.current || cancelled.current) return;
    committing.current = true;
    const name = text.trim();
    try {
      if (name !== stored) {
        await RequestManager.updateRequest(request.id, request.project_id, { name });
        notify.success(name === '' ? 'Request name reset to default' : 'Request renamed');
      }
    } catch {
      notify.error('Request could not be renamed');
      setText(stored);
    } finally {
      committing.current = false;
      onDone();
    }
  };

  return (
    <input
      className="request-name-input"
      aria-label="Request name"
      placeholder={displayName}
      value={text}
      autoFocus
      onFocus={(event) => event.currentTarget.select()}
      onChange={(event) => setText(event.target.value)}
      onBlur={() => void commit()}
      onKeyDown={(event) => {
        if (event.key === 'Enter') {
          event.preventDefault();
          void commit();
        } else if (event.key === 'Escape') {
          event.preventDefault();
          cancelled.current = true;
          setText(stored);
          onDone();
        }
      }}
    />
  );
}

export function RequestNameHeader({ project, request, method, url, onSave, onCopyCurl }: RequestNameHeaderProps) {
  const storedProject = useProjectStore((state) => state.projects.find((candidate) => candidate.uid === request.project_id));
  const folders = useRequestStore((state) => state.collectionsByProject[request.project_id] ?? NO_FOLDERS);
  const [renaming, setRenaming] = useState(false);
  const projectName = project?.name ?? storedProject?.name ?? 'Project';
  const displayName = requestDisplayName({ name: request.name, method, url });
  const dirty = request.is_dirty === true;

  return (
    <header className="request-header">
      <nav className="request-breadcrumb" aria-label="Request location">
        <span className="crumb crumb-project" title={`Project: ${projectName}`}>
          {projectName}
        </span>
        {folderPath(request.collection_id, folders).map((folder) => (
          <span key={folder.id} className="crumb-step">
            <span className="crumb-separator">/</span>
            <span className="crumb crumb-folder" title={`Folder: ${folder.name}`}>
              {folder.name}
            </span>
          </span>
        ))}
        <span className="crumb-separator">/</span>
        <h1 className="request-name-heading">
          {renaming ? (
            <RenameField request={request} displayName={displayName} onDone={() => setRenaming(false)} />
          ) : (
            <button type="button" className="request-name" title="Rename request" onClick={() => setRenaming(true)}>
              <span className="request-name-text">{displayName}</span>
              <Pencil size={13} className="request-name-pen" aria-hidden="true" />
              {dirty && <span className="unsaved-dot" title="Draft / Unsaved changes" role="img" aria-label="Draft / Unsaved changes" />}
            </button>
          )}
        </h1>
      </nav>
      <button type="button" className="button button-ghost request-copy-curl" title="Copy as cURL" onClick={onCopyCurl}>
        <Terminal size={15} aria-hidden="true" />
        Copy as cURL
      </button>
      <button
        type="button"
        className={`button request-save${dirty ? ' request-save-dirty' : ''}`}
        title="Save Request (Ctrl+S)"
        onClick={onSave}
      >
        <Save size={15} aria-hidden="true" />
        Save
        {dirty && <span className="unsaved-dot" aria-hidden="true" />}
      </button>
    </header>
  );
}
