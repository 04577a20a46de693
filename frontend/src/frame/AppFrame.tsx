import { useState } from 'react';
import { CreateProjectDialog } from '../home/CreateProjectDialog';
import { ProjectsHome } from '../home/ProjectsHome';
import { ProjectManager } from '../services/ProjectManager';
import { selectActiveProject, useProjectStore } from '../stores/ProjectStore';
import { lazyView } from './lazyView';
import { NavigationRail } from './NavigationRail';
import { SectionHost } from './SectionHost';
import type { SectionId } from './sections';
import { TitleBar } from './TitleBar';

const Settings = lazyView(() => import('../settings/Settings'), null);

export function AppFrame() {
  const [section, setSection] = useState<SectionId>('requests');
  const [searchTerm, setSearchTerm] = useState('');
  const [createOpen, setCreateOpen] = useState(false);
  const [settingsOpen, setSettingsOpen] = useState(false);
  const openProject = useProjectStore(selectActiveProject);

  return (
    <div className="app-frame">
      <TitleBar
        searchTerm={searchTerm}
        onSearchChange={setSearchTerm}
        onOpenSettings={() => setSettingsOpen(true)}
        onOpenCreateProject={() => setCreateOpen(true)}
        onProjectSelected={() => setSection('requests')}
      />
      <div className="app-body">
        {openProject ? (
          <>
            <NavigationRail activeSection={section} onSelect={setSection} />
            <SectionHost project={openProject} section={section} searchTerm={searchTerm} onSelectSection={setSection} />
          </>
        ) : (
          <ProjectsHome searchFilter={searchTerm} onCreateProject={() => setCreateOpen(true)} />
        )}
      </div>
      <CreateProjectDialog
        isOpen={createOpen}
        onClose={() => setCreateOpen(false)}
        onCreated={(project) => {
          ProjectManager.openProject(project);
          setSection('requests');
        }}
      />
      {settingsOpen && (
        <Settings onClose={() => setSettingsOpen(false)} />
      )}
    </div>
  );
}
