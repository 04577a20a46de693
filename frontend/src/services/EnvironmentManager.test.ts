import { useTestHost } from '../../tests/host';
import { newId } from '../lib/ids';
import { readVariableSet, type EnvironmentVariable } from '../lib/variableSet';
import { projectEnvironmentsOf, useEnvironmentStore } from '../stores/EnvironmentStore';
import { EnvironmentManager } from './EnvironmentManager';
import { EnvironmentService } from './EnvironmentService';
import {
  activeProjectEnvironmentRow,
  projectEnvironmentRows,
  rows,
  seedGlobalEnvironment,
  seedProjectEnvironment,
  variable,
} from './testing/database';

useTestHost();

const OLDER = '2026-01-01 10:00:00';
const OLD = '2026-01-02 10:00:00';
const NEWEST = '2026-01-03 10:00:00';
// Seeded globals sort before any made by other tests sharing the database.
const FUTURE = '2099-01-01 10:00:00';
const FAR = '2090-01-01 10:00:00';
const FUTURE_NEWER = '2099-01-02 10:00:00';

const store = () => useEnvironmentStore.getState();

function entries(set: readonly EnvironmentVariable[] | string) {
  const read = typeof set === 'string' ? readVariableSet(set) : set;
  return read.map(({ key, value, enabled }) => [key, value, enabled]);
}

afterEach(() => {
  vi.restoreAllMocks();
});

describe('bootstrap', () => {
  it('creates one "Local" with an empty baseUrl and activates it, however many callers arrive at once', async () => {
    const projectId = newId();
    await Promise.all([EnvironmentManager.bootstrap(projectId), EnvironmentManager.bootstrap(projectId)]);
    await EnvironmentManager.bootstrap(projectId);

    const stored = await projectEnvironmentRows(projectId);
    expect(stored.map((row) => row.name)).toEqual(['Local']);
    expect(entries(stored[0].variables)).toEqual([['baseUrl', '', 1]]);
    expect(await activeProjectEnvironmentRow(projectId)).toBe(stored[0].id);
    expect(store().activeProjectEnvironmentIdByProject[projectId]).toBe(stored[0].id);
    expect(projectEnvironmentsOf(store(), projectId).map((e) => e.id)).toEqual([stored[0].id]);
  });

  it('activates the newest environment when none is active, and keeps a chosen one', async () => {
    const projectId = newId();
    await seedProjectEnvironment(projectId, 'old', [], OLDER);
    const newest = await seedProjectEnvironment(projectId, 'new', [], NEWEST);
    await EnvironmentManager.bootstrap(projectId);
    expect(await activeProjectEnvironmentRow(projectId)).toBe(newest);

    const otherProject = newId();
    const chosen = await seedProjectEnvironment(otherProject, 'chosen', [], OLDER);
    await seedProjectEnvironment(otherProject, 'newer', [], NEWEST);
    await EnvironmentManager.setActiveEnvironment('project', chosen, otherProject);
    await EnvironmentManager.bootstrap(otherProject);
    expect(await activeProjectEnvironmentRow(otherProject)).toBe(chosen);
    expect((await projectEnvironmentRows(otherProject)).length).toBe(2);
  });

  it('runs once per project: a selection switched off stays off', async () => {
    const projectId = newId();
    await EnvironmentManager.bootstrap(projectId);
    await EnvironmentManager.setActiveEnvironment('project', null, projectId);
    await EnvironmentManager.bootstrap(projectId);
    expect(await activeProjectEnvironmentRow(projectId)).toBeUndefined();
    expect(store().activeProjectEnvironmentIdByProject[projectId]).toBeNull();
  });

  it('fails without creating anything when the list cannot be read, and runs again at the next call', async () => {
    const projectId = newId();
    await seedProjectEnvironment(projectId, 'existing', [], OLD);
    const service = await EnvironmentService.getInstance();
    vi.spyOn(service, 'getProjectEnvironments').mockRejectedValueOnce('database is locked');
    const log = vi.spyOn(console, 'error').mockImplementation(() => {});

    await expect(EnvironmentManager.bootstrap(projectId)).rejects.toBe('database is locked');
    expect(log).toHaveBeenCalledWith('Failed to load project environments:', 'database is locked');
    expect((await projectEnvironmentRows(projectId)).map((row) => row.name)).toEqual(['existing']);

    await EnvironmentManager.bootstrap(projectId);
    expect((await projectEnvironmentRows(projectId)).map((row) => row.name)).toEqual(['existing']);
    expect(await activeProjectEnvironmentRow(projectId)).toBeDefined();
  });
});

describe('createEnvironment', () => {
  it('gives a new environment its siblings\' names, trimmed and empty, and makes it active', async () => {
    const projectId = newId();
    await seedProjectEnvironment(projectId, 'a', [variable(' host ', 'x'), variable('port', '1', 0)], NEWEST);
    await seedProjectEnvironment(projectId, 'b', [variable('host', 'y'), variable('token', 't'), variable('  ')], OLD);
    await EnvironmentManager.loadProjectEnvironments(projectId);

    const created = await EnvironmentManager.createEnvironment('project', '  Staging ', projectId);
    expect(created).toMatchObject({ name: 'Staging', scope: 'project', project_id: projectId });
    expect(entries(created.variables)).toEqual([
      ['host', '', 1],
      ['port', '', 1],
      ['token', '', 1],
    ]);
    const stored = (await projectEnvironmentRows(projectId)).find((row) => row.id === created.id);
    expect(stored?.variables).toBe(created.variables);
    expect(await activeProjectEnvironmentRow(projectId)).toBe(created.id);
    expect(store().activeProjectEnvironmentIdByProject[projectId]).toBe(created.id);
    expect(projectEnvironmentsOf(store(), projectId).some((e) => e.id === created.id)).toBe(true);
  });

  it('uses a non-empty initial set exactly, and "[]" when there are no siblings', async () => {
    const projectId = newId();
    await seedProjectEnvironment(projectId, 'sibling', [variable('other', 'v')], OLD);
    await EnvironmentManager.loadProjectEnvironments(projectId);
    const initial = [variable('baseUrl', 'http://127.0.0.1:3000')];
    const created = await EnvironmentManager.createEnvironment('project', 'Local', projectId, initial);
    expect(readVariableSet(created.variables)).toEqual(initial);

    const lonely = newId();
    const first = await EnvironmentManager.createEnvironment('project', 'First', lonely);
    expect((await projectEnvironmentRows(lonely))[0].variables).toBe('[]');
    expect(first.variables).toBe('[]');
  });

  it.each([
    ['createEnvironment', () => EnvironmentManager.createEnvironment('project', 'X')],
    ['setActiveEnvironment', () => EnvironmentManager.setActiveEnvironment('project', 'some-id')],
    ['renameEnvironment', () => EnvironmentManager.renameEnvironment('project', 'some-id', 'X')],
  ])('%s in the project scope without a project fails plainly', async (_name, operation) => {
    await expect(operation()).rejects.toBe('projectId is required for project environment');
  });
});

describe('updateEnvironmentVariables', () => {
  it('spreads added names to the other environments of the scope only', async () => {
    const projectId = newId();
    const edited = await seedProjectEnvironment(projectId, 'edited', [variable('host', 'a')], NEWEST);
    const sibling = await seedProjectEnvironment(projectId, 'sibling', [variable('host', 'b')], OLD);
    const hasIt = await seedProjectEnvironment(projectId, 'has token', [variable(' token ', 'keep')], OLDER);
    const globalId = await seedGlobalEnvironment('untouched', [variable('host', 'g')], FAR);
    await EnvironmentManager.loadProjectEnvironments(projectId);

    // host renamed to server: the new name spreads, the old one stays with the siblings.
    await EnvironmentManager.updateEnvironmentVariables(
      'project',
      edited,
      [variable('server', 'a'), variable('token', 'secret'), variable('  ', 'ignored')],
      projectId,
    );

    const byId = new Map((await projectEnvironmentRows(projectId)).map((row) => [row.id, row.variables]));
    // Stored as given; a blank name is not spread.
    expect(entries(byId.get(edited)!)).toEqual([['server', 'a', 1], ['token', 'secret', 1], ['  ', 'ignored', 1]]);
    expect(entries(byId.get(sibling)!)).toEqual([['host', 'b', 1], ['server', '', 1], ['token', '', 1]]);
    expect(entries(byId.get(hasIt)!)).toEqual([[' token ', 'keep', 1], ['server', '', 1]]);
    const [global] = await rows<{ variables: string }>('SELECT variables FROM global_environments WHERE id = $1', [globalId]);
    expect(entries(global.variables)).toEqual([['host', 'g', 1]]);
    const reloaded = projectEnvironmentsOf(store(), projectId).find((e) => e.id === sibling);
    expect(reloaded?.variables).toBe(byId.get(sibling));
  });

  it('spreads nothing when no name is new', async () => {
    const projectId = newId();
    const edited = await seedProjectEnvironment(projectId, 'edited', [variable('host', 'a'), variable('port', '1')], NEWEST);
    const siblingSet = '[{"key":"host"}]';
    await seedProjectEnvironment(projectId, 'sibling', siblingSet, OLD);
    await EnvironmentManager.loadProjectEnvironments(projectId);
    await EnvironmentManager.updateEnvironmentVariables('project', edited, [variable('host', 'changed')], projectId);
    const stored = await projectEnvironmentRows(projectId);
    expect(stored[1].variables).toBe(siblingSet);
  });
});

describe('deleteEnvironment', () => {
  it('activates the newest remaining environment when the active one goes, and none after the last', async () => {
    const projectId = newId();
    const older = await seedProjectEnvironment(projectId, 'older', [], OLDER);
    const middle = await seedProjectEnvironment(projectId, 'middle', [], OLD);
    const newest = await seedProjectEnvironment(projectId, 'newest', [], NEWEST);
    await EnvironmentManager.loadProjectEnvironments(projectId);
    await EnvironmentManager.setActiveEnvironment('project', middle, projectId);

    await EnvironmentManager.deleteEnvironment('project', older, projectId);
    expect(await activeProjectEnvironmentRow(projectId)).toBe(middle);

    await EnvironmentManager.deleteEnvironment('project', middle, projectId);
    expect(await activeProjectEnvironmentRow(projectId)).toBe(newest);
    expect(store().activeProjectEnvironmentIdByProject[projectId]).toBe(newest);

    await EnvironmentManager.deleteEnvironment('project', newest, projectId);
    expect(await activeProjectEnvironmentRow(projectId)).toBeUndefined();
    expect(store().activeProjectEnvironmentIdByProject[projectId]).toBeNull();
    expect(projectEnvironmentsOf(store(), projectId)).toEqual([]);
  });

  it('in the global scope keeps the row and activates the newest remaining global', async () => {
    const remaining = await seedGlobalEnvironment('remaining', [], FUTURE);
    const active = await seedGlobalEnvironment('active', [], FUTURE_NEWER);
    await EnvironmentManager.loadGlobalEnvironments();
    await EnvironmentManager.setActiveEnvironment('global', active);

    await EnvironmentManager.deleteEnvironment('global', active);
    const [row] = await rows<{ environment_id: string | null }>('SELECT environment_id FROM active_global_environment');
    expect(row.environment_id).toBe(remaining);
    expect(store().activeGlobalEnvironmentId).toBe(remaining);
    expect(store().globalEnvironments.some((e) => e.id === active)).toBe(false);

    await EnvironmentManager.setActiveEnvironment('global', null);
    const cleared = await rows<{ id: number; environment_id: string | null }>('SELECT id, environment_id FROM active_global_environment');
    expect(cleared).toEqual([{ id: 1, environment_id: null }]);
    await EnvironmentManager.deleteEnvironment('global', remaining);
  });
});

describe('resolution', () => {
  it('takes the active project set over the active global set; a disabled project variable hides nothing', async () => {
    const projectId = newId();
    const projectEnv = await seedProjectEnvironment(
      projectId,
      'project',
      [variable('host', 'a'), variable('token', 'off', 0)],
      NEWEST,
    );
    await seedProjectEnvironment(projectId, 'inactive', [variable('port', 'never')], OLD);
    const globalEnv = await seedGlobalEnvironment(
      'global',
      [variable('host', 'b'), variable('port', 'c'), variable('token', 'g')],
      FUTURE,
    );
    await EnvironmentManager.setActiveEnvironment('project', projectEnv, projectId);
    await EnvironmentManager.setActiveEnvironment('global', globalEnv);

    await EnvironmentManager.forceRefreshForProject(projectId);
    expect([...EnvironmentManager.getResolvedVariables(projectId)]).toEqual([
      ['host', 'a'],
      ['port', 'c'],
      ['token', 'g'],
    ]);

    await EnvironmentManager.setActiveEnvironment('global', null);
    expect([...EnvironmentManager.getResolvedVariables(projectId)]).toEqual([['host', 'a']]);
    await EnvironmentManager.deleteEnvironment('global', globalEnv);
  });

  it('reads a malformed stored set as empty without failing', async () => {
    const projectId = newId();
    const broken = await seedProjectEnvironment(projectId, 'broken', '{"host":"a"}', NEWEST);
    await EnvironmentManager.setActiveEnvironment('project', broken, projectId);
    await EnvironmentManager.forceRefreshForProject(projectId);
    const record = projectEnvironmentsOf(store(), projectId)[0];
    expect(EnvironmentManager.parseEnvironmentVariables(record)).toEqual([]);
    expect(EnvironmentManager.getResolvedVariables(projectId).has('host')).toBe(false);
  });
});

describe('failed loads', () => {
  it.each([
    ['loadGlobalEnvironments', 'getGlobalEnvironments', 'Failed to load global environments:', [], () => EnvironmentManager.loadGlobalEnvironments()],
    ['loadActiveGlobalEnvironment', 'getActiveGlobalEnvironment', 'Failed to load active global environment:', null, () => EnvironmentManager.loadActiveGlobalEnvironment()],
  ] as const)('%s logs, returns the empty result and keeps the store', async (_name, method, text, fallback, load) => {
    await EnvironmentManager.loadGlobalEnvironments();
    await EnvironmentManager.loadActiveGlobalEnvironment();
    const before = store();
    const service = await EnvironmentService.getInstance();
    vi.spyOn(service, method).mockRejectedValueOnce('database not initialized');
    const log = vi.spyOn(console, 'error').mockImplementation(() => {});
    await expect(load()).resolves.toEqual(fallback);
    expect(log).toHaveBeenCalledWith(text, 'database not initialized');
    expect(store()).toBe(before);
  });

  it('a failed project load keeps that project\'s list and its active id', async () => {
    const projectId = newId();
    await EnvironmentManager.bootstrap(projectId);
    const before = store();
    const service = await EnvironmentService.getInstance();
    vi.spyOn(service, 'getProjectEnvironments').mockRejectedValueOnce('disk I/O error');
    vi.spyOn(service, 'getActiveProjectEnvironment').mockRejectedValueOnce('disk I/O error');
    const log = vi.spyOn(console, 'error').mockImplementation(() => {});
    await EnvironmentManager.forceRefreshForProject(projectId);
    expect(log).toHaveBeenCalledWith('Failed to load project environments:', 'disk I/O error');
    expect(log).toHaveBeenCalledWith('Failed to load active project environment:', 'disk I/O error');
    expect(store().projectEnvironmentsByProject[projectId]).toBe(before.projectEnvironmentsByProject[projectId]);
    expect(store().activeProjectEnvironmentIdByProject[projectId]).toBe(before.activeProjectEnvironmentIdByProject[projectId]);
  });
});
