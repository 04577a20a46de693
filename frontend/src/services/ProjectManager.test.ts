import { useTestHost } from '../../tests/host';
import { newId } from '../lib/ids';
import { readVariableSet } from '../lib/variableSet';
import { projectEnvironmentsOf, useEnvironmentStore } from '../stores/EnvironmentStore';
import { useProjectStore } from '../stores/ProjectStore';
import { useRequestStore } from '../stores/RequestStore';
import { DatabaseService } from './DatabaseService';
import { ProjectManager } from './ProjectManager';
import { ProjectService } from './ProjectService';
import { activeProjectEnvironmentRow, projectEnvironmentRows, rows, run, seedGlobalEnvironment } from './testing/database';
import { remainingRows, seedProjectTree, sortedRows } from './testing/projectTree';

useTestHost();

const projects = () => useProjectStore.getState();

interface ProjectRow {
  uid: string;
  name: string;
  description: string;
  iconColor: string;
  lastOpenAt: string | null;
  created_at: string;
}

async function projectRow(uid: string): Promise<ProjectRow | undefined> {
  return (await rows<ProjectRow>('SELECT * FROM projects WHERE uid = $1', [uid]))[0];
}

afterEach(() => {
  vi.restoreAllMocks();
});

describe('createNewProject', () => {
  it('stores the project, puts it first, and gives it an active "Local" holding baseUrl', async () => {
    await ProjectManager.loadProjects();
    const record = await ProjectManager.createNewProject('Billing API', 'Invoices', '#0E61B1', 'http://127.0.0.1:3000');

    expect(record.uid).toMatch(/^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
    expect(record.lastOpenAt).toMatch(/^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/);
    expect(projects().projects[0]).toBe(record);
    expect(record).not.toHaveProperty('created_at');

    const stored = await projectRow(record.uid);
    expect(stored).toMatchObject({ name: 'Billing API', description: 'Invoices', iconColor: '#0E61B1' });
    expect(Date.parse(stored!.lastOpenAt!)).toBe(Date.parse(record.lastOpenAt!));

    const [local] = await projectEnvironmentRows(record.uid);
    expect(local.name).toBe('Local');
    expect(readVariableSet(local.variables).map(({ key, value, enabled }) => ({ key, value, enabled }))).toEqual([
      { key: 'baseUrl', value: 'http://127.0.0.1:3000', enabled: 1 },
    ]);
    expect(await activeProjectEnvironmentRow(record.uid)).toBe(local.id);
    const environments = useEnvironmentStore.getState();
    expect(environments.activeProjectEnvironmentIdByProject[record.uid]).toBe(local.id);
    expect(projectEnvironmentsOf(environments, record.uid).map((e) => e.id)).toEqual([local.id]);

    await ProjectManager.loadProjects();
    expect(projects().projects.find((p) => p.uid === record.uid)?.created_at).toMatch(/Z$/);
  });

  it('stores an absent description and colour as empty text and an absent baseUrl as empty', async () => {
    const record = await ProjectManager.createNewProject('Bare');
    expect(await projectRow(record.uid)).toMatchObject({ description: '', iconColor: '' });
    const [local] = await projectEnvironmentRows(record.uid);
    expect(readVariableSet(local.variables)[0]).toMatchObject({ key: 'baseUrl', value: '' });
  });

  it('keeps the stored project when its environment step fails, and passes the failure on', async () => {
    const before = projects().projects;
    const log = vi.spyOn(console, 'error').mockImplementation(() => {});
    const database = await DatabaseService.getInstance();
    const execute = database.execute.bind(database);
    vi.spyOn(database, 'execute').mockImplementation((query, args) =>
      query.startsWith('INSERT INTO environments') ? Promise.reject('disk full') : execute(query, args),
    );
    await expect(ProjectManager.createNewProject('Half made', '', '', '')).rejects.toBe('disk full');
    expect(log).toHaveBeenCalledWith('Failed to create project:', 'disk full');
    const added = projects().projects[0];
    expect(projects().projects.slice(1)).toEqual(before);
    expect(added.name).toBe('Half made');
    expect(await projectRow(added.uid)).toBeDefined();
    expect(await projectEnvironmentRows(added.uid)).toEqual([]);
  });
});

describe('updateProject', () => {
  it.each([
    ['an empty description clears it', { description: '' }, { name: 'Orig', description: '', iconColor: '#111111' }],
    ['a name alone keeps description and colour', { name: 'Renamed' }, { name: 'Renamed', description: 'about', iconColor: '#111111' }],
    ['an empty colour clears it', { iconColor: '' }, { name: 'Orig', description: 'about', iconColor: '' }],
    ['all three together', { name: 'N', description: 'D', iconColor: '#222222' }, { name: 'N', description: 'D', iconColor: '#222222' }],
    ['explicitly absent fields keep their value', { name: undefined, description: 'only' }, { name: 'Orig', description: 'only', iconColor: '#111111' }],
  ])('%s', async (_case, changes, expected) => {
    const record = await ProjectManager.createNewProject('Orig', 'about', '#111111', '');
    const other = await ProjectManager.createNewProject('Other', 'kept', '#999999', '');
    await ProjectManager.updateProject(record.uid, changes);
    expect(await projectRow(record.uid)).toMatchObject(expected);
    expect(projects().projects.find((p) => p.uid === record.uid)).toMatchObject(expected);
    expect(await projectRow(other.uid)).toMatchObject({ name: 'Other', description: 'kept', iconColor: '#999999' });
  });

  it('leaves the store unchanged when the statement fails', async () => {
    const record = await ProjectManager.createNewProject('Stable', 'same', '', '');
    const service = await ProjectService.getInstance();
    vi.spyOn(service, 'updateProject').mockRejectedValueOnce('database is locked');
    const log = vi.spyOn(console, 'error').mockImplementation(() => {});
    const before = projects().projects;
    await expect(ProjectManager.updateProject(record.uid, { name: 'Changed' })).rejects.toBe('database is locked');
    expect(log).toHaveBeenCalledWith('Failed to update project:', 'database is locked');
    expect(projects().projects).toBe(before);
  });
});

describe('deleteProject', () => {
  it('removes every row the project owns and nothing of other projects or global environments', async () => {
    const doomed = newId();
    const kept = newId();
    const doomedRows = await seedProjectTree(doomed, 'Doomed');
    const keptRows = await seedProjectTree(kept, 'Kept');
    const globalId = await seedGlobalEnvironment('shared', [], '2026-01-01 00:00:00');
    await ProjectManager.loadProjects();
    ProjectManager.openProject(projects().projects.find((p) => p.uid === kept)!);

    await ProjectManager.deleteProject(doomed);

    const gone = await remainingRows(doomedRows);
    expect(Object.values(gone).flat()).toEqual([]);
    expect(Object.keys(gone).sort()).toEqual([
      'active_project_environments',
      'collections',
      'environments',
      'projects',
      'request_auth',
      'request_body',
      'request_headers',
      'request_params',
      'requests',
      'saved_responses',
    ]);
    expect(await remainingRows(keptRows)).toEqual(sortedRows(keptRows));
    expect(await rows('SELECT id FROM global_environments WHERE id = $1', [globalId])).toEqual([{ id: globalId }]);
    expect(projects().projects.some((p) => p.uid === doomed)).toBe(false);
    expect(projects().activeProjectId).toBe(kept);
  });

  it('closes the project when the open one is deleted', async () => {
    const record = await ProjectManager.createNewProject('Open and delete');
    ProjectManager.openProject(record);
    await ProjectManager.deleteProject(record.uid);
    expect(projects().activeProjectId).toBeNull();
    expect(await projectRow(record.uid)).toBeUndefined();
  });

  it('stops at a failing statement and leaves the store as it was', async () => {
    const record = await ProjectManager.createNewProject('Survivor');
    const service = await ProjectService.getInstance();
    vi.spyOn(service, 'deleteProject').mockRejectedValueOnce('database is locked');
    const log = vi.spyOn(console, 'error').mockImplementation(() => {});
    await expect(ProjectManager.deleteProject(record.uid)).rejects.toBe('database is locked');
    expect(log).toHaveBeenCalledWith('Failed to delete project:', 'database is locked');
    expect(projects().projects.some((p) => p.uid === record.uid)).toBe(true);
  });
});

describe('loadProjects', () => {
  it('lists newest first and keeps the previous list when the query fails', async () => {
    await run("INSERT INTO projects (uid, name, created_at) VALUES ($1, 'older', '2000-01-01 00:00:00')", [newId()]);
    await ProjectManager.loadProjects();
    const loaded = projects().projects;
    const times = loaded.map((p) => Date.parse(p.created_at!));
    expect(times).toEqual([...times].sort((a, b) => b - a));
    expect(loaded.at(-1)?.name).toBe('older');

    const service = await ProjectService.getInstance();
    vi.spyOn(service, 'getProjects').mockRejectedValueOnce('database not initialized');
    const log = vi.spyOn(console, 'error').mockImplementation(() => {});
    await expect(ProjectManager.loadProjects()).resolves.toBeUndefined();
    expect(log).toHaveBeenCalledWith('Failed to load projects:', 'database not initialized');
    expect(projects().projects).toBe(loaded);
  });

  it('openProject selects the project and starts reading its folders and requests at once, once per run', async () => {
    const record = await ProjectManager.createNewProject('Orders', '', '', '');
    await run("INSERT INTO requests (id, project_id, name, method, url) VALUES ($1, $2, 'list orders', 'GET', '/orders')", [
      newId(),
      record.uid,
    ]);
    const requestStore = () => useRequestStore.getState();

    ProjectManager.openProject(record);
    expect(projects().activeProjectId).toBe(record.uid);
    expect(requestStore().projectLoadStatus[record.uid]).toBe('loading');
    await vi.waitFor(() => expect(requestStore().projectLoadStatus[record.uid]).toBe('loaded'));
    expect(requestStore().requestsByProject[record.uid]?.map((request) => request.name)).toEqual(['list orders']);

    ProjectManager.goHome();
    expect(projects().activeProjectId).toBeNull();
    const listed = requestStore().requestsByProject[record.uid];
    ProjectManager.openProject(record);
    expect(requestStore().projectLoadStatus[record.uid]).toBe('loaded');
    expect(requestStore().requestsByProject[record.uid]).toBe(listed);
  });
});
