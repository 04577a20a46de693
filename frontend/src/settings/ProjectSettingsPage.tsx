import { Settings } from 'lucide-react';
import { ProjectPageHeader } from '../frame/ProjectPageHeader';
import type { ProjectRecord } from '../stores/ProjectStore';

interface ProjectSettingsPageProps {
  project: ProjectRecord;
  onNavigateToRequests: () => void;
  onNavigateToEnvironments: () => void;
}

export default function ProjectSettingsPage({ project, onNavigateToRequests }: ProjectSettingsPageProps) {
  return (
    <div className="project-page">
      <ProjectPageHeader
        title="Project settings"
        description="Identity and details of"
        projectName={project.name}
        icon={<Settings size={20} />}
        iconColor={project.iconColor || undefined}
        onNavigateToRequests={onNavigateToRequests}
      />
    </div>
  );
}
