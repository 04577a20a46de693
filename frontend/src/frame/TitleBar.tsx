import { useEffect, useRef, useState } from 'react';
import { Settings } from 'lucide-react';
import logoUrl from '../assets/logo.svg';
import '../styles/title-bar-narrow.css';
import { EnvironmentManager } from '../services/EnvironmentManager';
import { ProjectManager } from '../services/ProjectManager';
import {
  activeProjectEnvironmentIdOf,
  projectEnvironmentsOf,
  useEnvironmentStore,
  type EnvironmentRecord,
  type EnvironmentScope,
} from '../stores/EnvironmentStore';
import { selectActiveProject, useProjectStore } from '../stores/ProjectStore';
import { EnvironmentSelector } from './EnvironmentSelector';
import { OutsideDismiss } from './OutsideDismiss';
import { ProjectSwitcher } from './ProjectSwitcher';
import { SearchField } from './SearchField';
import { WindowControls } from './WindowControls';

type OpenMenu = 'project' | 'environment' | null;

interface TitleBarProps {
  searchTerm: string;
  onSearchChange: (value: string) => void;
  onOpenSettings: () => void;
  onOpenCreateProject: () => void;
  onProjectSelected: () => void;
}

export function TitleBar({ searchTerm, onSearchChange, onOpenSettings, onOpenCreateProject, onProjectSelected }: TitleBarProps) {
  const [openMenu, setOpenMenu] = useState<OpenMenu>(null);
  const [switching, setSwitching] = useState(false);
  // The ref guards against a second choice arriving before the disabled entries re-render.
  const switchingRef = useRef(false);

  const projects = useProjectStore((state) => state.projects);
  const activeProject = useProjectStore(selectActiveProject);
  const activeProjectId = activeProject?.uid ?? null;
  const projectEnvironments = useEnvironmentStore((state) => projectEnvironmentsOf(state, activeProjectId));
  const activeProjectEnvironmentId = useEnvironmentStore((state) => activeProjectEnvironmentIdOf(state, activeProjectId));
  const globalEnvironments = useEnvironmentStore((state) => state.globalEnvironments);
  const activeGlobalEnvironmentId = useEnvironmentStore((state) => state.activeGlobalEnvironmentId);

  useEffect(() => {
    // Loads the environments of the project just opened; pages that need them wait on it themselves.
    if (activeProjectId) EnvironmentManager.bootstrap(activeProjectId).catch(() => {});
  }, [activeProjectId]);

  const toggleMenu = (menu: Exclude<OpenMenu, null>) => setOpenMenu((current) => (current === menu ? null : menu));

  const chooseProject = (uid: string | null) => {
    setOpenMenu(null);
    const record = uid === null ? undefined : projects.find((project) => project.uid === uid);
    if (record) ProjectManager.openProject(record);
    else ProjectManager.goHome();
    onProjectSelected();
  };

  const chooseEnvironment = async (scope: EnvironmentScope, environment: EnvironmentRecord) => {
    if (!activeProjectId || switchingRef.current) return;
    const activeId = scope === 'project' ? activeProjectEnvironmentId : activeGlobalEnvironmentId;
    const target = environment.id === activeId ? null : environment.id;
    setOpenMenu(null);
    switchingRef.current = true;
    setSwitching(true);
    try {
      await EnvironmentManager.setActiveEnvironment(scope, target, activeProjectId);
    } catch {
      // The manager logs it; the shown selection simply stays as it was.
    } finally {
      switchingRef.current = false;
      setSwitching(false);
    }
  };

  return (
    <OutsideDismiss
      isOpen={openMenu !== null}
      onDismiss={() => setOpenMenu(null)}
      className="title-bar"
      role="banner"
      data-drag-region
    >
      <button type="button" className="brand-button" aria-label="Go to all projects" onClick={() => chooseProject(null)}>
        <img className="brand-logo" src={logoUrl} alt="" width={28} height={28} />
        <span className="brand-name">Lumotern</span>
        <span className="brand-tagline">API WORK, CALMER.</span>
      </button>
      <span className="title-bar-separator" aria-hidden="true" />
      <ProjectSwitcher
        projects={projects}
        activeProject={activeProject}
        open={openMenu === 'project'}
        onToggle={() => toggleMenu('project')}
        onChoose={chooseProject}
        onCreateProject={() => {
          setOpenMenu(null);
          onOpenCreateProject();
        }}
      />
      <EnvironmentSelector
        projectOpen={activeProject !== null}
        projectEnvironments={projectEnvironments}
        activeProjectEnvironmentId={activeProjectEnvironmentId}
        globalEnvironments={globalEnvironments}
        activeGlobalEnvironmentId={activeGlobalEnvironmentId}
        open={openMenu === 'environment'}
        switching={switching}
        onToggle={() => toggleMenu('environment')}
        onChoose={(scope, environment) => void chooseEnvironment(scope, environment)}
      />
      <div className="title-bar-spacer" />
      <SearchField value={searchTerm} onChange={onSearchChange} />
      <button
        type="button"
        className="title-icon-button"
        aria-label="Open general settings"
        title="General settings"
        onClick={onOpenSettings}
      >
        <Settings size={17} aria-hidden="true" />
      </button>
      <WindowControls />
    </OutsideDismiss>
  );
}
