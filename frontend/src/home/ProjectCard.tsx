import { memo, useRef } from 'react';
import { ArrowRight, Download, EllipsisVertical, FolderOpen, Trash } from 'lucide-react';
import { OutsideDismiss } from '../frame/OutsideDismiss';
import type { ProjectRecord } from '../stores/ProjectStore';

interface ProjectCardProps {
  project: ProjectRecord;
  menuOpen: boolean;
  anyMenuOpen: boolean;
  onOpen: (project: ProjectRecord) => void;
  onToggleMenu: (uid: string) => void;
  onCloseMenu: () => void;
  onExport: () => void;
  onDelete: (project: ProjectRecord) => void;
}

const EMPTY_DESCRIPTION = 'A quiet space for requests, environments, and saved responses.';

function lastOpenedText(lastOpenAt: string | null): string {
  if (!lastOpenAt) return 'Not opened yet';
  const date = new Date(lastOpenAt);
  if (Number.isNaN(date.getTime())) return lastOpenAt;
  return date.toLocaleDateString(undefined, { month: 'short', day: 'numeric', year: 'numeric' });
}

// Memoised: a keystroke in the search field redraws only the cards whose props changed.
export const ProjectCard = memo(function ProjectCard({
  project,
  menuOpen,
  anyMenuOpen,
  onOpen,
  onToggleMenu,
  onCloseMenu,
  onExport,
  onDelete,
}: ProjectCardProps) {
  // A press that only closes an open card menu must not also open this card.
  const pressClosedMenu = useRef(false);

  return (
    <article className="project-card">
      <button
        type="button"
        className="project-card-open"
        aria-label={`Open project ${project.name}`}
        onMouseDown={() => {
          pressClosedMenu.current = anyMenuOpen;
        }}
        onClick={() => {
          if (pressClosedMenu.current) {
            pressClosedMenu.current = false;
            return;
          }
          onOpen(project);
        }}
      />
      <span className="project-card-watermark" aria-hidden="true" />
      <div className="project-card-top">
        <span className="project-card-tile" aria-hidden="true">
          <FolderOpen size={18} />
          <span className="project-card-tile-dot" />
        </span>
        <OutsideDismiss isOpen={menuOpen} onDismiss={onCloseMenu} className="project-card-menu-anchor">
          <button
            type="button"
            className="project-card-options"
            aria-label={`Open options for ${project.name}`}
            aria-haspopup="menu"
            aria-expanded={menuOpen}
            onClick={() => onToggleMenu(project.uid)}
          >
            <EllipsisVertical size={16} aria-hidden="true" />
          </button>
          {menuOpen && (
            <div className="card-menu" role="menu">
              <button
                type="button"
                role="menuitem"
                className="card-menu-item"
                onClick={() => {
                  onCloseMenu();
                  onExport();
                }}
              >
                <Download size={15} aria-hidden="true" />
                Export
              </button>
              <div className="card-menu-divider" role="separator" />
              <button
                type="button"
                role="menuitem"
                className="card-menu-item card-menu-item-danger"
                onClick={() => {
                  onCloseMenu();
                  onDelete(project);
                }}
              >
                <Trash size={15} aria-hidden="true" />
                Delete
              </button>
            </div>
          )}
        </OutsideDismiss>
      </div>
      <h3 className="project-card-name">{project.name}</h3>
      <p className="project-card-description">{project.description || EMPTY_DESCRIPTION}</p>
      <footer className="project-card-foot">
        <div>
          <span className="project-card-foot-label">Last opened</span>
          <span className="project-card-foot-value">{lastOpenedText(project.lastOpenAt)}</span>
        </div>
        <ArrowRight className="project-card-arrow" size={17} aria-hidden="true" />
      </footer>
    </article>
  );
});
