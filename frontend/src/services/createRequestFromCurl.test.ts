import { useTestHost } from '../../tests/host';
import { newId } from '../lib/ids';
import { useRequestStore } from '../stores/RequestStore';
import { parseCurlCommand } from '../workspace/curl/parseCurlCommand';
import { RequestManager } from './RequestManager';
import { RequestService, type NewRequestRow } from './request.service';
import { rows, run } from './testing/database';

useTestHost();

const store = () => useRequestStore.getState();
const UUID = /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/;

afterEach(() => {
  vi.restoreAllMocks();
});

async function loadedProject(): Promise<string> {
  const uid = newId();
  await run('INSERT INTO projects (uid, name, description, iconColor) VALUES ($1, $2, $3, $4)', [uid, 'p', '', '']);
  await RequestManager.loadProjectList(uid);
  return uid;
}

async function storedRows(requestId: string) {
  return {
    request: await rows('SELECT name, method, url, collection_id FROM requests WHERE id = $1', [requestId]),
    params: await rows('SELECT key, value, description, is_active FROM request_params WHERE request_id = $1 ORDER BY rowid', [requestId]),
    headers: await rows('SELECT key, value, is_active FROM request_headers WHERE request_id = $1 ORDER BY rowid', [requestId]),
    body: await rows('SELECT body_type, raw_data FROM request_body WHERE request_id = $1', [requestId]),
    auth: await rows('SELECT auth_type, auth_data FROM request_auth WHERE request_id = $1', [requestId]),
  };
}

describe('RequestManager.createRequestFromCurl', () => {
  it('stores the parsed request with its rows and selects it first in the list', async () => {
    const project = await loadedProject();
    const earlier = await RequestManager.createDraftRequest(project);
    const parsed = parseCurlCommand(
      "curl -u alice:pw -H 'X-Trace: 1' -H 'Accept: */*' --data-urlencode 'q=a b' -d 'n=2' 'https://api.example.com/items?page=2&tag=x+y'",
    );

    const record = await RequestManager.createRequestFromCurl(project, parsed, null);

    expect(await storedRows(record.id)).toEqual({
      request: [{ name: '', method: 'POST', url: 'https://api.example.com/items', collection_id: null }],
      params: [
        { key: 'page', value: '2', description: '', is_active: 1 },
        { key: 'tag', value: 'x y', description: '', is_active: 1 },
      ],
      headers: [
        { key: 'X-Trace', value: '1', is_active: 1 },
        { key: 'Accept', value: '*/*', is_active: 1 },
      ],
      body: [{ body_type: 'x-www-form-urlencoded', raw_data: record.body }],
      auth: [{ auth_type: 'basic', auth_data: '{"username":"alice","password":"pw"}' }],
    });
    const bodyRows = JSON.parse(record.body!) as Record<string, unknown>[];
    expect(bodyRows.map((row) => Object.keys(row))).toEqual([
      ['id', 'key', 'value', 'is_active'],
      ['id', 'key', 'value', 'is_active'],
    ]);
    expect(bodyRows.map(({ key, value }) => [key, value])).toEqual([
      ['n', '2'],
      ['q', 'a b'],
    ]);
    expect(bodyRows.every((row) => UUID.test(row.id as string))).toBe(true);

    expect(store().requestsByProject[project]!.map((r) => r.id)).toEqual([record.id, earlier.id]);
    expect(store().activeRequestIdByProject[project]).toBe(record.id);
    expect(store().requestDetailStatus[record.id]).toBe('loaded');
    expect(store().requestResponseStatus[record.id]).toBe('loaded');
    expect(record).toMatchObject({ is_dirty: false, name: '', collection_id: null });
    const params = JSON.parse(record.params!) as Record<string, unknown>[];
    expect(params[0]).toEqual({ id: expect.stringMatching(UUID), request_id: record.id, key: 'page', value: '2', description: '', is_active: 1 });

    // What was stored reads back as what the store holds.
    const details = await (await RequestService.getInstance()).getRequestDetails(record.id);
    expect(JSON.parse(details!.headers)).toEqual(
      (JSON.parse(record.headers!) as Record<string, unknown>[]).map(({ request_id: _, ...row }) => row),
    );
  });

  it('stores no credentials as auth "none" with "{}" and keeps a JSON body as written', async () => {
    const project = await loadedProject();
    const folder = newId();
    const parsed = parseCurlCommand(`curl --json '{"a": [1, 2]}' '{{baseUrl}}/things'`);

    const record = await RequestManager.createRequestFromCurl(project, parsed, folder);

    const stored = await storedRows(record.id);
    expect(stored.auth).toEqual([{ auth_type: 'none', auth_data: '{}' }]);
    expect(stored.body).toEqual([{ body_type: 'json', raw_data: '{"a": [1, 2]}' }]);
    expect(stored.request).toEqual([{ name: '', method: 'POST', url: '{{baseUrl}}/things', collection_id: folder }]);
  });

  it('removes what a failed write left behind, logs, re-raises and leaves the store alone', async () => {
    const project = await loadedProject();
    const before = store().requestsByProject[project];
    let attemptedId = '';
    // A write that fails after its first statements went through.
    vi.spyOn(RequestService.prototype, 'createRequestWithChanges').mockImplementationOnce(async function (
      this: RequestService,
      record: NewRequestRow,
    ) {
      attemptedId = record.id;
      await this.createRequest(record);
      throw new Error('disk full');
    });
    vi.spyOn(console, 'error').mockImplementation(() => undefined);

    await expect(
      RequestManager.createRequestFromCurl(project, parseCurlCommand('curl -H "A: b" https://x.example.com/'), null),
    ).rejects.toThrow('disk full');

    expect(attemptedId).not.toBe('');
    expect(await storedRows(attemptedId)).toEqual({ request: [], params: [], headers: [], body: [], auth: [] });
    expect(store().requestsByProject[project]).toBe(before);
    expect(store().activeRequestIdByProject[project]).toBeUndefined();
    expect(console.error).toHaveBeenCalledWith('Failed to import cURL request:', expect.any(Error));
  });
});
