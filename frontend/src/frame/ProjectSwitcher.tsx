import { Check, ChevronDown, LayoutGrid, Plus } from 'lucide-react';
import type { ProjectRecord } from '../stores/ProjectStore';
import { moveMenuFocus } from './menuKeyboard';

const DEFAULT_PROJECT_COLOR = '#0E61B1';

interface ProjectSwitcherProps {
  projects: readonly ProjectRecord[];
  activeProject: ProjectRecord | null;
  open: boolean;
  onToggle: () => void;
  onChoose: (uid: string | null) => void;
  onCreateProject: () => void;
}

export function ProjectSwitcher({ projects, activeProject, open, onToggle, onChoose, onCreateProject }: ProjectSwitcherProps) {
  return (
    <div className="title-menu-anchor" onKeyDown={moveMenuFocus}>
      <button
        type="button"
        className="title-chip project-switcher"
        aria-haspopup="menu"
        aria-expanded={open}
        title={activeProject ? undefined : 'Select a project'}
        onClick={onToggle}
      >
        <span
          className={`project-dot title-chip-dot${activeProject ? '' : ' title-chip-dot-none'}`}
          style={activeProject ? { backgroundColor: activeProject.iconColor || DEFAULT_PROJECT_COLOR } : undefined}
          aria-hidden="true"
        />
        <span className="title-chip-text">{activeProject ? activeProject.name : 'Select project'}</span>
        <ChevronDown size={14} aria-hidden="true" />
      </button>
      {open && (
        <div className="title-menu" role="menu" aria-label="Projects" data-no-drag>
          <button
            type="button"
            role="menuitemradio"
            aria-checked={!activeProject}
            className="title-menu-item"
            onClick={() => onChoose(null)}
          >
            <LayoutGrid size={15} aria-hidden="true" />
            <span className="title-menu-label">All projects</span>
            {!activeProject && <Check className="title-menu-check" size={15} aria-hidden="true" />}
          </button>
          {projects.length > 0 && <div className="title-menu-divider" role="separator" />}
          <div className="title-menu-scroll">
            {projects.map((project) => {
              const current = project.uid === activeProject?.uid;
              return (
                <button
                  key={project.uid}
                  type="button"
                  role="menuitemradio"
                  aria-checked={current}
                  className="title-menu-item"
                  onClick={() => onChoose(project.uid)}
                >
                  <span
                    className="project-dot"
                    style={{ backgroundColor: project.iconColor || DEFAULT_PROJECT_COLOR }}
                    aria-hidden="true"
                  />
                  <span className="title-menu-label">{project.name}</span>
                  {current && <Check className="title-menu-check" size={15} aria-hidden="true" />}
                </button>
              );
            })}
          </div>
          <div className="title-menu-divider" role="separator" />
          <button type="button" role="menuitem" className="title-menu-item" onClick={onCreateProject}>
            <Plus size={15} aria-hidden="true" />
            <span className="title-menu-label">Create new project</span>
          </button>
        </div>
      )}
    </div>
  );
}
