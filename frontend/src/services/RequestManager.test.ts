import { useTestHost } from '../../tests/host';
import { newId } from '../lib/ids';
import { useRequestStore, type RequestRecord } from '../stores/RequestStore';
import { RequestManager } from './RequestManager';
import { RequestService } from './request.service';
import { rows, run } from './testing/database';
import { remainingRows, seedProjectTree } from './testing/projectTree';

useTestHost();

const store = () => useRequestStore.getState();
const service = () => RequestService.getInstance();

afterEach(() => {
  vi.restoreAllMocks();
});

async function newProject(): Promise<string> {
  const uid = newId();
  await run('INSERT INTO projects (uid, name, description, iconColor) VALUES ($1, $2, $3, $4)', [uid, 'p', '', '']);
  return uid;
}

async function storedRequest(projectId: string, fields: Partial<RequestRecord> = {}): Promise<RequestRecord> {
  const record: RequestRecord = {
    id: newId(),
    project_id: projectId,
    collection_id: null,
    name: 'stored',
    method: 'GET',
    url: '{{baseUrl}}/items',
    ...fields,
  };
  await (await service()).createRequest(record);
  return record;
}

// Every row of a request, table by table, in stored order.
async function rowsOfRequest(requestId: string) {
  return {
    request: await rows('SELECT name, method, url, collection_id, response FROM requests WHERE id = $1', [requestId]),
    params: await rows('SELECT id, key, value, description, is_active FROM request_params WHERE request_id = $1 ORDER BY rowid', [requestId]),
    headers: await rows('SELECT id, key, value, is_active FROM request_headers WHERE request_id = $1 ORDER BY rowid', [requestId]),
    body: await rows('SELECT body_type, raw_data FROM request_body WHERE request_id = $1', [requestId]),
    auth: await rows('SELECT auth_type, auth_data FROM request_auth WHERE request_id = $1', [requestId]),
    saved: await rows('SELECT id FROM saved_responses WHERE request_id = $1', [requestId]),
  };
}

describe('RequestService.getRequestDetails', () => {
  it('aggregates rows in stored order and embeds auth data as JSON when it is valid JSON', async () => {
    const project = await newProject();
    const request = await storedRequest(project, { body_type: 'json', body: '{"a":1}' });
    await (await service()).updateRequest(request.id, {
      params: [
        { id: 'p-b', key: 'b', value: '2', description: 'second', is_active: 1 },
        { id: 'p-a', key: 'a', value: '1', is_active: 0 },
      ],
      headers: JSON.stringify([{ id: 'h-1', key: 'X-Z', value: 'z', is_active: 1 }]),
      auth: { auth_type: 'bearer', auth_data: { token: 't' } },
    });

    const details = await (await service()).getRequestDetails(request.id);
    expect(details).toMatchObject({ body_type: 'json', body: '{"a":1}' });
    expect(JSON.parse(details!.params)).toEqual([
      { id: 'p-b', key: 'b', value: '2', description: 'second', is_active: 1 },
      { id: 'p-a', key: 'a', value: '1', description: '', is_active: 0 },
    ]);
    expect(JSON.parse(details!.headers)).toEqual([{ id: 'h-1', key: 'X-Z', value: 'z', is_active: 1 }]);
    expect(JSON.parse(details!.auth!)).toMatchObject({ auth_type: 'bearer', auth_data: { token: 't' } });
  });

  it.each([
    ['plain text', 'not json', 'not json'],
    ['NULL', null, null],
  ])('embeds auth data stored as %s unchanged', async (_case, stored, expected) => {
    const project = await newProject();
    const request = await storedRequest(project);
    await run('UPDATE request_auth SET auth_type = $1, auth_data = $2 WHERE request_id = $3', ['api-key', stored, request.id]);
    const details = await (await service()).getRequestDetails(request.id);
    expect(JSON.parse(details!.auth!).auth_data).toEqual(expected);
  });

  it('gives empty lists, a null body type and null auth for a request without rows', async () => {
    const project = await newProject();
    const id = newId();
    await run('INSERT INTO requests (id, project_id, name, method, url) VALUES ($1, $2, $3, $4, $5)', [id, project, '', 'GET', '']);
    const details = await (await service()).getRequestDetails(id);
    expect(details).toEqual({ body_type: null, body: null, params: '[]', headers: '[]', auth: null });
    expect(await (await service()).getRequestDetails(newId())).toBeNull();
  });
});

describe('RequestService.updateRequest', () => {
  it('drops blank rows, keeps value-only rows, and replaces the whole list in its new order', async () => {
    const project = await newProject();
    const request = await storedRequest(project);
    const update = (params: unknown) => service().then((s) => s.updateRequest(request.id, { params: params as [] }));
    await update([
      { id: 'k1', key: 'page', value: '1', is_active: 1 },
      { id: 'blank', key: '', value: '', is_active: 1 },
      { id: 'v1', key: '', value: 'only-value', is_active: 0 },
    ]);
    expect((await rowsOfRequest(request.id)).params).toEqual([
      { id: 'k1', key: 'page', value: '1', description: '', is_active: 1 },
      { id: 'v1', key: '', value: 'only-value', description: '', is_active: 0 },
    ]);
    await update('this is not json');
    expect((await rowsOfRequest(request.id)).params).toEqual([]);
  });

  it('writes the request columns, the body and auth, inserting missing body and auth rows', async () => {
    const project = await newProject();
    const id = newId();
    await run('INSERT INTO requests (id, project_id, name, method, url) VALUES ($1, $2, $3, $4, $5)', [id, project, '', 'GET', '']);
    const response = { status: 200, status_text: '200 OK', headers: {}, body: 'ok', body_encoding: 'text' as const, content_type: 'text/plain', response_url: 'http://x/', size_bytes: 2, time_ms: 3 };
    await (await service()).updateRequest(id, {
      name: 'renamed',
      method: 'POST',
      url: 'http://x/',
      response,
      body: '',
      body_type: 'raw',
      auth: JSON.stringify({ auth_type: 'basic', auth_data: { username: 'u', password: 'p' } }),
    });
    const written = await rowsOfRequest(id);
    expect(written.request).toEqual([
      { name: 'renamed', method: 'POST', url: 'http://x/', collection_id: null, response: JSON.stringify(response) },
    ]);
    expect(written.body).toEqual([{ body_type: 'raw', raw_data: null }]);
    expect(written.auth).toEqual([{ auth_type: 'basic', auth_data: '{"username":"u","password":"p"}' }]);

    await (await service()).updateRequest(id, { response: null, body: 'text', auth: 'broken' });
    const again = await rowsOfRequest(id);
    expect(again.request[0]).toMatchObject({ response: null });
    expect(again.body).toEqual([{ body_type: 'raw', raw_data: 'text' }]);
    expect(again.auth).toEqual(written.auth);
    expect(await (await service()).getStoredResponse(id)).toBeNull();
  });

  it('leaves the request exactly as before when a statement in the middle fails', async () => {
    const project = await newProject();
    const other = await storedRequest(project);
    await (await service()).updateRequest(other.id, { headers: [{ id: 'taken', key: 'A', value: 'a', is_active: 1 }] });
    const request = await storedRequest(project, { body_type: 'json', body: '{}' });
    await (await service()).updateRequest(request.id, {
      params: [{ id: newId(), key: 'keep', value: 'me', is_active: 1 }],
      auth: { auth_type: 'bearer', auth_data: { token: 'old' } },
    });
    const before = await rowsOfRequest(request.id);

    // The header row's id belongs to the other request: its insert fails after the earlier steps ran.
    await expect(
      (await service()).updateRequest(request.id, {
        name: 'changed',
        body: '{"new":true}',
        params: [{ id: newId(), key: 'replaced', value: 'x', is_active: 1 }],
        headers: [{ id: 'taken', key: 'B', value: 'b', is_active: 1 }],
        auth: { auth_type: 'none' },
      }),
    ).rejects.toMatch(/UNIQUE constraint failed: request_headers\.id/);
    expect(await rowsOfRequest(request.id)).toEqual(before);
  });
});

describe('RequestManager', () => {
  it('deletes a request with every row of it and clears the selection', async () => {
    const project = newId();
    const owned = await seedProjectTree(project, 'tree');
    await RequestManager.loadProjectList(project);
    const [requestId] = owned.requests!;
    store().setActiveRequest(project, requestId!);

    await RequestManager.deleteRequest(requestId!, project);

    const remaining = await remainingRows(owned);
    for (const table of ['requests', 'request_headers', 'request_params', 'request_body', 'request_auth', 'saved_responses']) {
      expect(remaining[table]).toHaveLength(1);
    }
    expect(remaining.requests).not.toContain(requestId);
    expect(store().activeRequestIdByProject[project]).toBeNull();
    expect(store().requestsByProject[project]!.map((r) => r.id)).toEqual([owned.requests![1]]);
  });

  it('keeps the store unchanged when a write fails', async () => {
    const project = await newProject();
    await RequestManager.loadProjectList(project);
    const draft = await RequestManager.createDraftRequest(project);
    const before = store().requestsByProject[project];
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    await expect(RequestManager.updateRequest(draft.id, project, { params: [{ id: 'x', key: 'k', value: 'v' }, { id: 'x', key: 'k2', value: 'v' }] })).rejects.toBeDefined();
    expect(store().requestsByProject[project]).toBe(before);
    expect(console.error).toHaveBeenCalledWith('Failed to update request:', expect.anything());
  });

  it('marks edits saved on a full write, but a rename or a move keeps the unsaved mark', async () => {
    const project = await newProject();
    await RequestManager.loadProjectList(project);
    const draft = await RequestManager.createDraftRequest(project);
    const record = () => store().requestsByProject[project]!.find((r) => r.id === draft.id)!;
    expect(record().is_dirty).toBe(true);
    await RequestManager.updateRequest(draft.id, project, { name: 'named' });
    await RequestManager.updateRequest(draft.id, project, { collection_id: null });
    expect(record()).toMatchObject({ name: 'named', is_dirty: true });
    await RequestManager.updateRequest(draft.id, project, { url: 'http://h/', params: [{ key: 'a', value: '1', is_active: 1 }] });
    expect(record().is_dirty).toBe(false);
    expect(JSON.parse(record().params!)).toEqual([{ key: 'a', value: '1', is_active: 1 }]);
  });

  it('lists a new draft first, and after a reload keeps in-memory fields over fetched ones', async () => {
    const project = await newProject();
    const older = await storedRequest(project, { name: 'older' });
    await RequestManager.loadProjectList(project);
    const draft = await RequestManager.createDraftRequest(project);
    expect(store().requestsByProject[project]!.map((r) => r.id)).toEqual([draft.id, older.id]);
    expect(store().activeRequestIdByProject[project]).toBe(draft.id);

    store().updateRequest(older.id, project, { name: 'edited in memory', is_dirty: true });
    const memoryOnly: RequestRecord = { id: newId(), project_id: project, collection_id: null, name: 'unsaved', method: 'GET', url: '' };
    store().addRequest(memoryOnly);
    await RequestManager.getRequests(project);

    const list = store().requestsByProject[project]!;
    // Fetched rows in creation order first, then what only memory holds.
    expect(list.map((r) => r.id)).toEqual([older.id, draft.id, memoryOnly.id]);
    expect(list[0]).toMatchObject({ name: 'edited in memory', is_dirty: true });
    expect(list[1]!.created_at).toBeDefined();
  });

  it('records a failed list load, and a retry loads it', async () => {
    const project = await newProject();
    await storedRequest(project);
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const getRequests = vi.spyOn(RequestService.prototype, 'getRequests').mockRejectedValueOnce('disk on fire');
    await RequestManager.loadProjectList(project);
    expect(store().projectLoadStatus[project]).toBe('error');
    expect(console.error).toHaveBeenCalledWith('Failed to load request list:', 'disk on fire');
    getRequests.mockRestore();
    await RequestManager.loadProjectList(project);
    expect(store().projectLoadStatus[project]).toBe('loaded');
    expect(store().requestsByProject[project]).toHaveLength(1);
  });

  it('loads details once, then the stored response; a missing request ends in "error"', async () => {
    const project = await newProject();
    const request = await storedRequest(project, { body_type: 'raw', body: 'hi' });
    await (await service()).updateRequest(request.id, { response: null });
    await RequestManager.loadProjectList(project);
    const select = vi.spyOn(RequestService.prototype, 'getRequestDetails');
    await Promise.all([
      RequestManager.loadRequestDetails(project, request.id),
      RequestManager.loadRequestDetails(project, request.id),
    ]);
    expect(select).toHaveBeenCalledTimes(1);
    expect(store().requestDetailStatus[request.id]).toBe('loaded');
    await RequestManager.loadStoredResponse(project, request.id);
    expect(store().requestResponseStatus[request.id]).toBe('loaded');
    expect(store().requestsByProject[project]!.find((r) => r.id === request.id)).toMatchObject({ body: 'hi', response: null });

    const ghost: RequestRecord = { id: newId(), project_id: project, collection_id: null, name: '', method: 'GET', url: '' };
    useRequestStore.setState((state) => ({ requestsByProject: { ...state.requestsByProject, [project]: [...state.requestsByProject[project]!, ghost] } }));
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    await RequestManager.loadRequestDetails(project, ghost.id);
    expect(store().requestDetailStatus[ghost.id]).toBe('error');
    expect(console.error).toHaveBeenCalledWith('Failed to load request details:', new Error('Request not found'));
  });

  it('saves and deletes a response, keeping the list in step', async () => {
    const project = await newProject();
    const request = await storedRequest(project);
    const response = { status: 201, status_text: '201 Created', headers: { a: 'b' }, body: 'x', body_encoding: 'text' as const, content_type: 'text/plain', response_url: 'http://h/', size_bytes: 1, time_ms: 4 };
    const saved = await RequestManager.saveCurrentResponse(request.id, 'first', response);
    expect(store().savedResponsesByRequest[request.id]![0]).toBe(saved);
    const fetched = await RequestManager.getSavedResponses(request.id);
    expect(fetched).toEqual([expect.objectContaining({ id: saved.id, name: 'first', status: 201, headers: '{"a":"b"}' })]);
    await RequestManager.deleteSavedResponse(request.id, saved.id);
    expect(store().savedResponsesByRequest[request.id]).toEqual([]);
    expect(await rows('SELECT id FROM saved_responses WHERE request_id = $1', [request.id])).toEqual([]);
  });

  it('counts a project\u2019s requests and lists folders oldest first, ties in creation order', async () => {
    const project = await newProject();
    await storedRequest(project);
    await storedRequest(project);
    const names = ['c', 'a', 'b'];
    for (const name of names) {
      await run('INSERT INTO collections (id, project_id, name, created_at) VALUES ($1, $2, $3, $4)', [newId(), project, name, '2026-01-01 00:00:00']);
    }
    expect(await (await service()).getRequestCount(project)).toBe(2);
    expect((await (await service()).getCollections(project)).map((f) => f.name)).toEqual(names);
  });
});
