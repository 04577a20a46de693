import { useState } from 'react';
import { FolderOpen, Plus, SearchX } from 'lucide-react';
import mascotUrl from '../assets/mascot.svg';
import { notify } from '../lib/notify';
import { ProjectManager } from '../services/ProjectManager';
import type { ProjectRecord } from '../stores/ProjectStore';
import { ProjectCard } from './ProjectCard';
import { countingLine, filterProjects } from './projectFilter';

interface ProjectListProps {
  projects: readonly ProjectRecord[];
  searchFilter: string;
  onCreateProject: () => void;
  onDeleteProject: (project: ProjectRecord) => void;
}

export function ProjectList({ projects, searchFilter, onCreateProject, onDeleteProject }: ProjectListProps) {
  const [menuProjectUid, setMenuProjectUid] = useState<string | null>(null);
  const matches = filterProjects(projects, searchFilter);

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
          <div className="project-grid">
            <button type="button" className="create-tile" onClick={onCreateProject}>
              <span className="create-tile-icon" aria-hidden="true">
                <Plus size={20} />
              </span>
              <span className="create-tile-title">Create a new project</span>
              <span className="create-tile-text">Start with a clean, isolated API workspace.</span>
            </button>
            {matches.map((project) => (
              <ProjectCard
                key={project.uid}
                project={project}
                menuOpen={menuProjectUid === project.uid}
                anyMenuOpen={menuProjectUid !== null}
                onOpen={(record) => ProjectManager.openProject(record)}
                onToggleMenu={(uid) => setMenuProjectUid((current) => (current === uid ? null : uid))}
                onCloseMenu={() => setMenuProjectUid(null)}
                onExport={() => notify.success('Export not implemented yet')}
                onDelete={onDeleteProject}
              />
            ))}
          </div>
        )}
      </section>
    </div>
  );
}
