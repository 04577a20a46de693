import { useMemo, useState } from 'react';
import { ChevronDown, ChevronRight, Maximize2, Trash2 } from 'lucide-react';
import { notify } from '../../lib/notify';
import { RequestManager } from '../../services/RequestManager';
import type { SavedResponseRecord } from '../../stores/RequestStore';
import { ExpandedResponseDialog } from '../response/ExpandedResponseDialog';
import { LineViewer } from '../response/LineViewer';
import { MediaViewer } from '../response/MediaViewer';
import { isHtmlResponse, isMediaResponse, mimeTypeOf, statusIsSuccess } from '../response/responseKinds';
import { savedResponseRecord } from './savedResponseRecord';
import '../response/response.css';
import './saved.css';

const MEDIA_HEIGHT = 240;

interface SavedResponseListProps {
  requestId: string;
  entries: readonly SavedResponseRecord[];
}

function deleteEntry(requestId: string, savedResponseId: string): void {
  RequestManager.deleteSavedResponse(requestId, savedResponseId).then(
    () => notify.success('Saved response deleted'),
    () => notify.error('Failed to delete saved response'),
  );
}

// The saved responses of one request; one entry at a time opens inline, any can go full-window.
export function SavedResponseList({ requestId, entries }: SavedResponseListProps) {
  const [openId, setOpenId] = useState<string | null>(null);
  const [expandedId, setExpandedId] = useState<string | null>(null);
  const expanded = entries.find((entry) => entry.id === expandedId);

  if (entries.length === 0) return <p className="saved-message">No saved responses yet</p>;
  return (
    <>
      <ul className="saved-list" aria-label="Saved responses">
        {entries.map((entry) => (
          <SavedEntry
            key={entry.id}
            entry={entry}
            isOpen={entry.id === openId}
            isExpanded={entry.id === expandedId}
            onToggle={() => setOpenId((current) => (current === entry.id ? null : entry.id))}
            onExpand={() => setExpandedId(entry.id)}
            onDelete={() => deleteEntry(requestId, entry.id)}
          />
        ))}
      </ul>
      {expanded && <ExpandedSaved entry={expanded} onClose={() => setExpandedId(null)} />}
    </>
  );
}

interface SavedEntryProps {
  entry: SavedResponseRecord;
  isOpen: boolean;
  isExpanded: boolean;
  onToggle: () => void;
  onExpand: () => void;
  onDelete: () => void;
}

function SavedEntry({ entry, isOpen, isExpanded, onToggle, onExpand, onDelete }: SavedEntryProps) {
  const Chevron = isOpen ? ChevronDown : ChevronRight;
  return (
    <li className={`saved-entry${isOpen ? ' saved-entry-open' : ''}`}>
      <div className="saved-entry-header">
        <button type="button" className="saved-entry-toggle" aria-expanded={isOpen} onClick={onToggle}>
          <Chevron size={14} aria-hidden="true" className="saved-entry-chevron" />
          <span className={`saved-entry-status ${statusIsSuccess(entry.status) ? 'saved-status-ok' : 'saved-status-failed'}`}>
            {entry.status}
          </span>
          <span className="saved-entry-name">{entry.name}</span>
          <span className="saved-entry-time">{entry.time_ms}ms</span>
        </button>
        <button type="button" className="response-icon" aria-label={`Expand ${entry.name}`} title="Expand response" onClick={onExpand}>
          <Maximize2 size={14} aria-hidden="true" />
        </button>
        <button
          type="button"
          className="response-icon saved-entry-delete"
          aria-label={`Delete ${entry.name}`}
          title="Delete saved response"
          onClick={onDelete}
        >
          <Trash2 size={14} aria-hidden="true" />
        </button>
      </div>
      {isOpen && <SavedEntryBody entry={entry} isExpanded={isExpanded} />}
    </li>
  );
}

function SavedEntryBody({ entry, isExpanded }: { entry: SavedResponseRecord; isExpanded: boolean }) {
  const record = useMemo(() => savedResponseRecord(entry), [entry]);
  if (isMediaResponse(record)) {
    return (
      <div className="saved-entry-body saved-entry-media">
        {!isExpanded && <MediaViewer body={record.body} mimeType={mimeTypeOf(record)} height={MEDIA_HEIGHT} />}
      </div>
    );
  }
  return (
    <div className="saved-entry-body saved-entry-lines">
      <LineViewer body={record.body} size="compact" />
    </div>
  );
}

function ExpandedSaved({ entry, onClose }: { entry: SavedResponseRecord; onClose: () => void }) {
  const record = useMemo(() => savedResponseRecord(entry), [entry]);
  return (
    <ExpandedResponseDialog
      response={record}
      title={entry.name}
      initialView={isHtmlResponse(record) ? 'preview' : 'response'}
      onClose={onClose}
    />
  );
}
