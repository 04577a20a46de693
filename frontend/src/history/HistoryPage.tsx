import { RotateCcwClock } from 'lucide-react';
import { ProjectPageHeader } from '../frame/ProjectPageHeader';
import type { ProjectRecord } from '../stores/ProjectStore';

interface HistoryPageProps {
  project: ProjectRecord;
  searchTerm: string;
  onNavigateToRequests: () => void;
}

export default function HistoryPage({ project, onNavigateToRequests }: HistoryPageProps) {
  return (
    <div className="project-page">
      <ProjectPageHeader
        title="History"
        description="Requests sent during this session in"
        projectName={project.name}
        icon={<RotateCcwClock size={20} />}
        iconColor={project.iconColor || undefined}
        onNavigateToRequests={onNavigateToRequests}
      />
    </div>
  );
}
