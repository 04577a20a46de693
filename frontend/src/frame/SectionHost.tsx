import { lazy, Suspense } from 'react';
import type { ProjectRecord } from '../stores/ProjectStore';
import type { SectionId } from './sections';

// Each view is its own chunk, fetched the first time it is shown.
const loadWorkspace = () => import('../workspace/Workspace');
const Workspace = lazy(loadWorkspace);
const EnvironmentsPage = lazy(() => import('../environments/EnvironmentsPage'));
const HistoryPage = lazy(() => import('../history/HistoryPage'));
const ProjectSettingsPage = lazy(() => import('../settings/ProjectSettingsPage'));

// A chosen project opens on the Requests section: fetched while the home view sits idle, so that
// choosing a project waits only for its data.
export function preloadWorkspace(): () => void {
  const idle = window.requestIdleCallback ?? ((run: () => void) => window.setTimeout(run, 200));
  const cancelIdle = window.cancelIdleCallback ?? window.clearTimeout;
  const handle = idle(() => void loadWorkspace());
  return () => cancelIdle(handle);
}

interface SectionHostProps {
  project: ProjectRecord;
  section: SectionId;
  searchTerm: string;
  onSelectSection: (section: SectionId) => void;
}

function SectionView({ project, section, searchTerm, onSelectSection }: SectionHostProps) {
  const toRequests = () => onSelectSection('requests');
  switch (section) {
    case 'requests':
      return <Workspace project={project} />;
    case 'environments':
      return <EnvironmentsPage project={project} onNavigateToRequests={toRequests} />;
    case 'history':
      return <HistoryPage project={project} searchTerm={searchTerm} onNavigateToRequests={toRequests} />;
    case 'settings':
      return (
        <ProjectSettingsPage
          project={project}
          onNavigateToRequests={toRequests}
          onNavigateToEnvironments={() => onSelectSection('environments')}
        />
      );
  }
}

export function SectionHost(props: SectionHostProps) {
  return (
    <main className="section-host">
      <Suspense
        fallback={
          <div className="section-loading" role="status">
            Loading workspace…
          </div>
        }
      >
        {/* A new project or section builds a fresh view and drops the old one's own state. */}
        <SectionView key={`${props.project.uid}:${props.section}`} {...props} />
      </Suspense>
    </main>
  );
}
