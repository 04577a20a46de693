import {
  emptyVariable,
  missingVariables,
  readVariableSet,
  resolveVariables,
  variableNames,
  writeVariableSet,
  type EnvironmentVariable,
  type ResolvedVariables,
} from '../lib/variableSet';
import { logFailure } from '../lib/logFailure';
import { settleAll } from '../lib/settleAll';
import {
  activeGlobalEnvironmentOf,
  activeProjectEnvironmentIdOf,
  activeProjectEnvironmentOf,
  projectEnvironmentsOf,
  useEnvironmentStore,
  type EnvironmentRecord,
  type EnvironmentScope,
} from '../stores/EnvironmentStore';
import { EnvironmentService, PROJECT_ID_REQUIRED } from './EnvironmentService';

const service = () => EnvironmentService.getInstance();
const store = () => useEnvironmentStore.getState();

// Memory for the whole run.
const bootstrappedProjects = new Set<string>();
const runningBootstraps = new Map<string, Promise<void>>();
let globalsLoaded = false;
let runningGlobalLoad: Promise<void> | null = null;

function requireProjectId(scope: EnvironmentScope, projectId: string | null | undefined): string {
  if (scope === 'project' && !projectId) throw PROJECT_ID_REQUIRED;
  return projectId ?? '';
}

// Loads that report failure as an empty result, leaving the store as it was.
async function orFallback<T>(run: () => Promise<T>, fallback: T): Promise<T> {
  try {
    return await run();
  } catch {
    return fallback;
  }
}

function fetchProjectEnvironments(projectId: string): Promise<EnvironmentRecord[]> {
  return logFailure('Failed to load project environments:', async () => {
    const list = await (await service()).getProjectEnvironments(projectId);
    store().setProjectEnvironments(projectId, list);
    return list;
  });
}

function fetchGlobalEnvironments(): Promise<EnvironmentRecord[]> {
  return logFailure('Failed to load global environments:', async () => {
    const list = await (await service()).getGlobalEnvironments();
    store().setGlobalEnvironments(list);
    return list;
  });
}

function fetchActiveProjectEnvironment(projectId: string): Promise<string | null> {
  return logFailure('Failed to load active project environment:', async () => {
    const id = await (await service()).getActiveProjectEnvironment(projectId);
    store().setActiveProjectEnvironment(projectId, id);
    return id;
  });
}

function fetchActiveGlobalEnvironment(): Promise<string | null> {
  return logFailure('Failed to load active global environment:', async () => {
    const id = await (await service()).getActiveGlobalEnvironment();
    store().setActiveGlobalEnvironment(id);
    return id;
  });
}

const loadProjectEnvironments = (projectId: string) =>
  orFallback(() => fetchProjectEnvironments(projectId), []);
const loadGlobalEnvironments = () => orFallback(fetchGlobalEnvironments, []);
const loadActiveProjectEnvironment = (projectId: string) =>
  orFallback(() => fetchActiveProjectEnvironment(projectId), null);
const loadActiveGlobalEnvironment = () => orFallback(fetchActiveGlobalEnvironment, null);

function environmentsOfScope(
  scope: EnvironmentScope,
  projectId: string,
): readonly EnvironmentRecord[] {
  const state = store();
  return scope === 'project' ? projectEnvironmentsOf(state, projectId) : state.globalEnvironments;
}

function activeIdOfScope(scope: EnvironmentScope, projectId: string): string | null {
  const state = store();
  return scope === 'project'
    ? activeProjectEnvironmentIdOf(state, projectId)
    : state.activeGlobalEnvironmentId;
}

function reloadScope(scope: EnvironmentScope, projectId: string): Promise<EnvironmentRecord[]> {
  return scope === 'project' ? loadProjectEnvironments(projectId) : loadGlobalEnvironments();
}

function fetchScope(scope: EnvironmentScope, projectId: string): Promise<EnvironmentRecord[]> {
  return scope === 'project' ? fetchProjectEnvironments(projectId) : fetchGlobalEnvironments();
}

function parseEnvironmentVariables(
  record: Pick<EnvironmentRecord, 'variables'> | null | undefined,
): EnvironmentVariable[] {
  return readVariableSet(record?.variables);
}

async function setActiveEnvironment(
  scope: EnvironmentScope,
  id: string | null,
  projectId?: string | null,
): Promise<void> {
  const owner = requireProjectId(scope, projectId);
  const environments = await service();
  if (scope === 'project') {
    await environments.setActiveProjectEnvironment(owner, id);
    store().setActiveProjectEnvironment(owner, id);
  } else {
    await environments.setActiveGlobalEnvironment(id);
    store().setActiveGlobalEnvironment(id);
  }
}

async function createEnvironment(
  scope: EnvironmentScope,
  name: string,
  projectId?: string | null,
  initialVariables?: readonly EnvironmentVariable[],
): Promise<EnvironmentRecord> {
  const owner = requireProjectId(scope, projectId);
  // Without a given set, the new environment takes its siblings' names, all empty.
  const variables =
    initialVariables && initialVariables.length > 0
      ? initialVariables
      : variableNames(environmentsOfScope(scope, owner).flatMap(parseEnvironmentVariables)).map(
          emptyVariable,
        );
  const environments = await service();
  let record = await environments.createEnvironment(scope, name.trim(), projectId);
  if (variables.length > 0) {
    const json = writeVariableSet(variables);
    await environments.updateEnvironmentVariables(scope, record.id, json);
    record = { ...record, variables: json };
  }
  await settleAll([reloadScope(scope, owner), setActiveEnvironment(scope, record.id, projectId)]);
  return record;
}

async function renameEnvironment(
  scope: EnvironmentScope,
  id: string,
  name: string,
  projectId?: string | null,
): Promise<void> {
  const owner = requireProjectId(scope, projectId);
  await (await service()).renameEnvironment(scope, id, name.trim());
  await reloadScope(scope, owner);
}

// Names new to this environment are appended, empty, to every sibling that lacks them.
async function updateEnvironmentVariables(
  scope: EnvironmentScope,
  id: string,
  variables: readonly EnvironmentVariable[],
  projectId?: string | null,
): Promise<void> {
  const owner = requireProjectId(scope, projectId);
  const siblings = environmentsOfScope(scope, owner);
  const oldNames = new Set(
    variableNames(parseEnvironmentVariables(siblings.find((environment) => environment.id === id))),
  );
  const addedNames = variableNames(variables).filter((name) => !oldNames.has(name));

  const environments = await service();
  const writes = [environments.updateEnvironmentVariables(scope, id, writeVariableSet(variables))];
  if (addedNames.length > 0) {
    for (const sibling of siblings) {
      if (sibling.id === id) continue;
      const current = parseEnvironmentVariables(sibling);
      const appended = missingVariables(current, addedNames);
      if (appended.length > 0) {
        writes.push(
          environments.updateEnvironmentVariables(
            scope,
            sibling.id,
            writeVariableSet([...current, ...appended]),
          ),
        );
      }
    }
  }
  await settleAll(writes);
  await reloadScope(scope, owner);
}

async function deleteEnvironment(
  scope: EnvironmentScope,
  id: string,
  projectId?: string | null,
): Promise<void> {
  const owner = requireProjectId(scope, projectId);
  await (await service()).deleteEnvironment(scope, id);
  // A failed reload must not be read as "nothing left", which would clear the selection wrongly.
  const remaining = await fetchScope(scope, owner);
  if (activeIdOfScope(scope, owner) === id) {
    await setActiveEnvironment(scope, remaining[0]?.id ?? null, projectId);
  }
}

// A failed read fails the bootstrap (retried at the next call) rather than creating a second "Local"
// or overriding the user's selection.
async function bootstrapProject(projectId: string): Promise<void> {
  const environments = await fetchProjectEnvironments(projectId);
  if (environments.length === 0) {
    await createEnvironment('project', 'Local', projectId, [emptyVariable('baseUrl')]);
  } else {
    const activeId = await fetchActiveProjectEnvironment(projectId);
    if (!environments.some((environment) => environment.id === activeId)) {
      await setActiveEnvironment('project', environments[0].id, projectId);
    }
  }
  bootstrappedProjects.add(projectId);
}

async function loadGlobals(): Promise<void> {
  await Promise.all([loadGlobalEnvironments(), loadActiveGlobalEnvironment()]);
  globalsLoaded = true;
}

// Shared per project: callers arriving while one runs wait for it, so "Local" is never created twice.
function bootstrap(projectId: string): Promise<void> {
  const waits: Promise<void>[] = [];
  if (!bootstrappedProjects.has(projectId)) {
    let running = runningBootstraps.get(projectId);
    if (!running) {
      running = bootstrapProject(projectId).finally(() => runningBootstraps.delete(projectId));
      runningBootstraps.set(projectId, running);
    }
    waits.push(running);
  }
  if (!globalsLoaded) {
    runningGlobalLoad ??= loadGlobals().finally(() => {
      runningGlobalLoad = null;
    });
    waits.push(runningGlobalLoad);
  }
  return settleAll(waits);
}

async function forceRefreshForProject(projectId: string): Promise<void> {
  await Promise.all([
    loadProjectEnvironments(projectId),
    loadGlobalEnvironments(),
    loadActiveProjectEnvironment(projectId),
    loadActiveGlobalEnvironment(),
  ]);
}

// Reads only the store: the active global set overlaid by the active project set.
function getResolvedVariables(projectId: string): ResolvedVariables {
  const state = store();
  return resolveVariables(
    parseEnvironmentVariables(activeGlobalEnvironmentOf(state)),
    parseEnvironmentVariables(activeProjectEnvironmentOf(state, projectId)),
  );
}

export const EnvironmentManager = {
  parseEnvironmentVariables,
  bootstrap,
  loadProjectEnvironments,
  loadGlobalEnvironments,
  loadActiveProjectEnvironment,
  loadActiveGlobalEnvironment,
  createEnvironment,
  renameEnvironment,
  updateEnvironmentVariables,
  deleteEnvironment,
  setActiveEnvironment,
  forceRefreshForProject,
  getResolvedVariables,
};
