import { Clock, History, SearchX, Trash2 } from 'lucide-react';
import { ProjectPageHeader } from '../frame/ProjectPageHeader';
import { useConsoleStore, type HistoryEntry } from '../stores/console.store';
import type { ProjectRecord } from '../stores/ProjectStore';
import { filterHistory, statusTone } from './historyFilter';
import '../styles/pages.css';
import '../styles/history.css';

interface HistoryPageProps {
  project: ProjectRecord;
  searchTerm: string;
  onNavigateToRequests: () => void;
}

const timeOfDay = new Intl.DateTimeFormat(undefined, { hour: '2-digit', minute: '2-digit', second: '2-digit' });

function HistoryRow({ entry }: { entry: HistoryEntry }) {
  return (
    <li className="history-row">
      <span className="history-method">{entry.method}</span>
      <span className="history-request">
        <span className="history-name">{entry.requestName || 'Untitled request'}</span>
        <span className="history-url">{entry.url}</span>
      </span>
      <span className="history-status-cell">
        <span className={`history-status history-status-${statusTone(entry.status)}`}>{entry.status}</span>
      </span>
      <span className="history-duration">
        <Clock size={13} aria-hidden="true" />
        {entry.time_ms} ms
      </span>
      <time className="history-time" dateTime={new Date(entry.timestamp).toISOString()}>
        {timeOfDay.format(entry.timestamp)}
      </time>
    </li>
  );
}

function EmptyHistory({ searching }: { searching: boolean }) {
  const Icon = searching ? SearchX : History;
  return (
    <div className="history-empty">
      <Icon size={30} aria-hidden="true" />
      <h2>{searching ? 'No request matches that search' : 'No requests sent yet'}</h2>
      <p>
        {searching
          ? 'Try searching by request name, method, URL, or status code.'
          : 'Responses will appear here as you send requests in this session.'}
      </p>
    </div>
  );
}

export default function HistoryPage({ project, searchTerm, onNavigateToRequests }: HistoryPageProps) {
  const entries = useConsoleStore((state) => state.entries);
  const clear = useConsoleStore((state) => state.clear);
  const shown = filterHistory(entries, searchTerm);

  return (
    <div className="project-page page-column">
      <ProjectPageHeader
        title="Request History"
        description="Session request activity and responses for"
        projectName={project.name}
        icon={<History size={20} />}
        iconColor={project.iconColor || undefined}
        onNavigateToRequests={onNavigateToRequests}
        actions={
          entries.length > 0 && (
            <button type="button" className="button button-ghost" onClick={clear}>
              <Trash2 size={15} aria-hidden="true" />
              Clear history
            </button>
          )
        }
      />
      <div className="page-body">
        <section className="card history-card">
          {shown.length > 0 ? (
            <ul className="history-list" aria-label="Sent requests">
              {shown.map((entry) => (
                <HistoryRow key={entry.id} entry={entry} />
              ))}
            </ul>
          ) : (
            <EmptyHistory searching={searchTerm.trim() !== ''} />
          )}
        </section>
      </div>
    </div>
  );
}
