import { Braces } from 'lucide-react';
import { ProjectPageHeader } from '../frame/ProjectPageHeader';
import type { ProjectRecord } from '../stores/ProjectStore';

interface EnvironmentsPageProps {
  project: ProjectRecord;
  onNavigateToRequests: () => void;
}

export default function EnvironmentsPage({ project, onNavigateToRequests }: EnvironmentsPageProps) {
  return (
    <div className="project-page">
      <ProjectPageHeader
        title="Variables"
        description="Environments and variables of"
        projectName={project.name}
        icon={<Braces size={20} />}
        iconColor={project.iconColor || undefined}
        onNavigateToRequests={onNavigateToRequests}
      />
    </div>
  );
}
