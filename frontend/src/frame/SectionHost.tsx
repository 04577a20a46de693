import type { ProjectRecord } from '../stores/ProjectStore';
import { lazyView } from './lazyView';
import type { SectionId } from './sections';

const sectionLoading = (
  <div className="section-loading" role="status">
    Loading workspace…
  </div>
);

// Each view is its own chunk, fetched the first time it is shown.
const Workspace = lazyView(() => import('../workspace/Workspace'), sectionLoading);
const EnvironmentsPage = lazyView(() => import('../environments/EnvironmentsPage'), sectionLoading);
const HistoryPage = lazyView(() => import('../history/HistoryPage'), sectionLoading);
const ProjectSettingsPage = lazyView(() => import('../settings/ProjectSettingsPage'), sectionLoading);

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
      {/* A new project or section builds a fresh view and drops the old one's own state. */}
      <SectionView key={`${props.project.uid}:${props.section}`} {...props} />
    </main>
  );
}
