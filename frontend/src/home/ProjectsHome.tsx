import { useCallback, useState } from 'react';
import { AppInfo } from '../frame/AppInfo';
import { ProjectManager } from '../services/ProjectManager';
import { useProjectStore, type ProjectRecord } from '../stores/ProjectStore';
import { DeleteProjectDialog } from './DeleteProjectDialog';
import { ProjectList } from './ProjectList';
import { WelcomeView } from './WelcomeView';

interface ProjectsHomeProps {
  searchFilter: string;
  onCreateProject: () => void;
}

export function ProjectsHome({ searchFilter, onCreateProject }: ProjectsHomeProps) {
  const projects = useProjectStore((state) => state.projects);
  const loaded = useProjectStore((state) => state.projectsLoaded);
  // Kept as state: the grid inside needs the element at its own first layout, before refs settle.
  const [scroller, setScroller] = useState<HTMLDivElement | null>(null);
  const [deleteOpen, setDeleteOpen] = useState(false);
  const [projectToDelete, setProjectToDelete] = useState<ProjectRecord | null>(null);

  const closeDeleteDialog = () => {
    setDeleteOpen(false);
    setProjectToDelete(null);
  };
  const askToDelete = useCallback((project: ProjectRecord) => {
    setProjectToDelete(project);
    setDeleteOpen(true);
  }, []);

  let content;
  if (projects.length > 0) {
    content = (
      <ProjectList
        projects={projects}
        searchFilter={searchFilter}
        scroller={scroller}
        onCreateProject={onCreateProject}
        onDeleteProject={askToDelete}
      />
    );
  } else if (loaded) {
    content = <WelcomeView onCreateProject={onCreateProject} />;
  } else {
    // Nothing to say yet: a user with projects must not be welcomed as a new one.
    content = (
      <div className="projects-home-loading" role="status" aria-busy="true">
        <span className="visually-hidden">Loading projects…</span>
      </div>
    );
  }

  return (
    <div ref={setScroller} className="projects-home" data-home-ready={loaded || projects.length > 0 ? '' : undefined}>
      {content}
      {/* In the flow at the end of the page, so it can never sit over a card. */}
      <div className="beta-badge">
        <span className="status-dot status-dot-green" aria-hidden="true" />
        {AppInfo.name}
        <span className="beta-badge-version"> Beta · v{AppInfo.version}</span>
      </div>
      <DeleteProjectDialog
        isOpen={deleteOpen}
        onClose={closeDeleteDialog}
        projectName={projectToDelete?.name ?? ''}
        onConfirm={async () => {
          if (projectToDelete) await ProjectManager.deleteProject(projectToDelete.uid);
        }}
      />
    </div>
  );
}
