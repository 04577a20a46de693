import type { ReactNode } from 'react';
import { ArrowLeft } from 'lucide-react';

interface ProjectPageHeaderProps {
  title: string;
  description: string;
  projectName: string;
  icon: ReactNode;
  iconColor?: string;
  onNavigateToRequests: () => void;
  actions?: ReactNode;
}

export function ProjectPageHeader({
  title,
  description,
  projectName,
  icon,
  iconColor = '#245f92',
  onNavigateToRequests,
  actions,
}: ProjectPageHeaderProps) {
  return (
    <header className="page-header">
      <button type="button" className="page-header-back" onClick={onNavigateToRequests}>
        <ArrowLeft size={15} aria-hidden="true" />
        Back to Requests
      </button>
      <div className="page-header-row">
        <div className="page-header-icon" style={{ backgroundColor: iconColor }}>
          {icon}
        </div>
        <div className="page-header-titles">
          <h1>{title}</h1>
          <p>
            {description} <strong>{projectName}</strong>
          </p>
        </div>
        {actions && <div className="page-header-actions">{actions}</div>}
      </div>
    </header>
  );
}
