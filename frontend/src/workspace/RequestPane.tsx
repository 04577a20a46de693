import { RequestManager } from '../services/RequestManager';
import { useRequestStore, type LoadStatus, type RequestRecord } from '../stores/RequestStore';
import type { ProjectRecord } from '../stores/ProjectStore';
import { RequestPage } from './editor/RequestPage';

interface RequestPaneProps {
  project: ProjectRecord;
  projectLoadStatus: LoadStatus | undefined;
  request: RequestRecord | null;
}

function PaneLoading() {
  return (
    <div className="request-pane-state" role="status" aria-label="Loading request">
      <span className="request-pane-spinner" aria-hidden="true" />
    </div>
  );
}

// The selected request's editor, or the state that stands in for it.
export function RequestPane({ project, projectLoadStatus, request }: RequestPaneProps) {
  const projectId = project.uid;
  const detailStatus = useRequestStore((state) => (request ? state.requestDetailStatus[request.id] : undefined));

  if (request === null) {
    if (projectLoadStatus === undefined || projectLoadStatus === 'loading') return <PaneLoading />;
    return (
      <div className="request-pane-state">
        <p>Select a request to get started</p>
      </div>
    );
  }
  if (detailStatus === 'error') {
    return (
      <div className="request-pane-state">
        <p>Could not load this request.</p>
        <button
          type="button"
          className="button button-ghost"
          onClick={() => void RequestManager.loadRequestDetails(projectId, request.id)}
        >
          Retry
        </button>
      </div>
    );
  }
  if (detailStatus !== 'loaded') return <PaneLoading />;
  return <RequestPage key={request.id} project={project} request={request} />;
}
