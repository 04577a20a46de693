import { useCallback, useState } from 'react';
import { FolderOpen, Plus, SearchX } from 'lucide-react';
import mascotUrl from '../assets/mascot.svg';
import { notify } from '../lib/notify';
import { ProjectManager } from '../services/ProjectManager';
import type { ProjectRecord } from '../stores/ProjectStore';
import { ProjectCard } from './ProjectCard';
import { countingLine, filterProjects } from './projectFilter';
import { ProjectGrid } from './ProjectGrid';

interface ProjectListProps {
  projects: readonly ProjectRecord[];
  searchFilter: string;
  scroller: HTMLElement | null;
  onCreateProject: () => void;
  onDeleteProject: (project: ProjectRecord) => void;
}

const openProject = (record: ProjectRecord) => ProjectManager.openProject(record);
const exportProject = () => notify.success('Export not implemented yet');
const projectKey = (project: ProjectRecord) => project.uid;

export function ProjectList({ projects, searchFilter, scroller, onCreateProject, onDeleteProject }: ProjectListProps) {
  const [menuProjectUid, setMenuProjectUid] = useState<string | null>(null);
  const matches = filterProjects(projects, searchFilter);
  const toggleMenu = useCallback((uid: string) => setMenuProjectUid((current) => (current === uid ? null : uid)), []);
  const closeMenu = useCallback(() => setMenuProjectUid(null), []);

  return (
    <div className="project-list-view">
      <section className="home-hero rise-in">
        <div className="home-hero-text">
          <h1>Back to your workspaces.</h1>
          <p>Pick up an API project where you left it, or give the next idea a clean place to grow.</p>
          <button type="button" className="button button-primary button-large" onClick={onCreateProject}>
            <Plus size={17} aria-hidden="true" />
            New project
          </button>
        </div>
        <img className="home-hero-mascot" src={mascotUrl} alt="" aria-hidden="true" />
      </section>

      <section className="home-projects rise-in rise-in-delay-1" aria-labelledby="your-projects-heading">
        <div className="home-projects-head">
          <div>
            <h2 id="your-projects-heading">Your projects</h2>
            <p className="counting-line">{countingLine(projects.length, matches.length, searchFilter)}</p>
          </div>
          <span className="local-library-label">
            <FolderOpen size={15} aria-hidden="true" />
            Local library
          </span>
        </div>

        {matches.length === 0 ? (
          <div className="no-match-panel">
            <SearchX size={26} aria-hidden="true" />
            <p className="no-match-title">No project matches that search</p>
            <p className="no-match-text">Try another name or clear the search field above.</p>
          </div>
        ) : (
          <ProjectGrid
            items={matches}
            scroller={scroller}
            itemKey={projectKey}
            leading={
              <button type="button" className="create-tile" onClick={onCreateProject}>
                <span className="create-tile-icon" aria-hidden="true">
                  <Plus size={20} />
                </span>
                <span className="create-tile-title">Create a new project</span>
                <span className="create-tile-text">Start with a clean, isolated API workspace.</span>
              </button>
            }
            renderItem={(project) => (
              <ProjectCard
                project={project}
                menuOpen={menuProjectUid === project.uid}
                anyMenuOpen={menuProjectUid !== null}
                onOpen={openProject}
                onToggleMenu={toggleMenu}
                onCloseMenu={closeMenu}
                onExport={exportProject}
                onDelete={onDeleteProject}
              />
            )}
          />
        )}
      </section>
    </div>
  );
}
