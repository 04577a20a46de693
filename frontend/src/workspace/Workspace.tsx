import { useEffect, useState } from 'react';
import { loadProjectListOnce } from '../services/projectListLoad';
import { RequestManager } from '../services/RequestManager';
import type { ProjectRecord } from '../stores/ProjectStore';
import { useRequestStore } from '../stores/RequestStore';
import { CurlImportDialog } from './curl/CurlImportDialog';
import { RequestPane } from './RequestPane';
import { CollectionsSidebar } from './sidebar/CollectionsSidebar';
import './workspace.css';

// The Requests section: the collections sidebar and the selected request's pane.
export default function Workspace({ project }: { project: ProjectRecord }) {
  const projectId = project.uid;
  const loadStatus = useRequestStore((state) => state.projectLoadStatus[projectId]);
  const selectedId = useRequestStore((state) => state.activeRequestIdByProject[projectId] ?? null);
  const selected = useRequestStore(
    (state) => (selectedId ? state.requestsByProject[projectId]?.find((record) => record.id === selectedId) : undefined) ?? null,
  );
  const detailStatus = useRequestStore((state) => (selectedId ? state.requestDetailStatus[selectedId] : undefined));
  const responseStatus = useRequestStore((state) => (selectedId ? state.requestResponseStatus[selectedId] : undefined));
  const [importOpen, setImportOpen] = useState(false);

  useEffect(() => {
    if (loadStatus === undefined) loadProjectListOnce(projectId);
  }, [projectId, loadStatus]);

  useEffect(() => {
    if (!selected) return;
    if (detailStatus === undefined) void RequestManager.loadRequestDetails(projectId, selected.id);
    else if (detailStatus === 'loaded' && responseStatus === undefined) {
      void RequestManager.loadStoredResponse(projectId, selected.id);
    }
  }, [projectId, selected, detailStatus, responseStatus]);

  return (
    <section className="workspace">
      <CollectionsSidebar
        projectId={projectId}
        loadStatus={loadStatus}
        selectedId={selected ? selected.id : null}
        onRetry={() => void RequestManager.loadProjectList(projectId)}
        onImportCurl={() => setImportOpen(true)}
      />
      <div className="workspace-pane">
        <RequestPane project={project} projectLoadStatus={loadStatus} request={selected} />
      </div>
      {/* Imports always land at the project root, whichever folder was targeted before. */}
      <CurlImportDialog open={importOpen} projectId={projectId} folderId={null} onClose={() => setImportOpen(false)} />
    </section>
  );
}
