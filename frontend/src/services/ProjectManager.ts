import { newId } from '../lib/ids';
import { logFailure } from '../lib/logFailure';
import { nowIso } from '../lib/time';
import { emptyVariable } from '../lib/variableSet';
import { useProjectStore, type ProjectChanges, type ProjectRecord } from '../stores/ProjectStore';
import { EnvironmentManager } from './EnvironmentManager';
import { ProjectService } from './ProjectService';
import { loadProjectListOnce } from './projectListLoad';

const service = () => ProjectService.getInstance();
const store = () => useProjectStore.getState();

// Never fails: a failed load keeps the list the store already has.
async function loadProjects(): Promise<void> {
  try {
    store().setProjects(await (await service()).getProjects());
  } catch (error) {
    console.error('Failed to load projects:', error);
  } finally {
    store().markProjectsLoaded();
  }
}

// No rollback: if the environment step fails the project stays, and its bootstrap creates "Local" later.
function createNewProject(
  name: string,
  description = '',
  iconColor = '',
  baseUrl = '',
): Promise<ProjectRecord> {
  return logFailure('Failed to create project:', async () => {
    const record: ProjectRecord = {
      uid: newId(),
      name,
      description,
      iconColor,
      lastOpenAt: nowIso(),
    };
    await (await service()).createProject(record);
    store().addProject(record);
    await EnvironmentManager.createEnvironment('project', 'Local', record.uid, [
      { ...emptyVariable('baseUrl'), value: baseUrl },
    ]);
    return record;
  });
}

function updateProject(uid: string, changes: ProjectChanges): Promise<void> {
  return logFailure('Failed to update project:', async () => {
    await (await service()).updateProject({ ...changes, uid });
    store().updateProject(uid, changes);
  });
}

function deleteProject(uid: string): Promise<void> {
  return logFailure('Failed to delete project:', async () => {
    await (await service()).deleteProject(uid);
    store().removeProject(uid);
    await loadProjects();
  });
}

function openProject(record: ProjectRecord): void {
  // Every open lands on the Requests view: its rows are read while the page switches over.
  loadProjectListOnce(record.uid);
  store().selectProject(record.uid);
}

function goHome(): void {
  store().selectProject(null);
}

export const ProjectManager = {
  loadProjects,
  createNewProject,
  updateProject,
  deleteProject,
  openProject,
  goHome,
};
