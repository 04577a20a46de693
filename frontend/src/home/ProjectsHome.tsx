import { useState } from 'react';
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
  const [deleteOpen, setDeleteOpen] = useState(false);
  const [projectToDelete, setProjectToDelete] = useState<ProjectRecord | null>(null);

  const closeDeleteDialog = () => {
    setDeleteOpen(false);
    setProjectToDelete(null);
  };

  return (
    <div className="projects-home">
      {projects.length === 0 ? (
        <WelcomeView onCreateProject={onCreateProject} />
      ) : (
        <ProjectList
          projects={projects}
          searchFilter={searchFilter}
          onCreateProject={onCreateProject}
          onDeleteProject={(project) => {
            setProjectToDelete(project);
            setDeleteOpen(true);
          }}
        />
      )}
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
