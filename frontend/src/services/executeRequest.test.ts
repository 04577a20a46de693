import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { startEchoServer, type EchoedRequest, type EchoServer } from '../../tests/echoServer';
import { useTestHost } from '../../tests/host';
import { newId } from '../lib/ids';
import { useConsoleStore } from '../stores/console.store';
import { useSettingsStore } from '../stores/SettingsStore';
import { DEFAULT_SETTINGS } from '../lib/settingsValues';
import { useRequestStore, type RequestRecord } from '../stores/RequestStore';
import { RequestManager, type RequestSnapshot } from './RequestManager';
import { DatabaseService } from './DatabaseService';
import { RequestService } from './request.service';
import { rows, run, seedProjectEnvironment, variable } from './testing/database';

useTestHost();

let echo: EchoServer;
beforeAll(async () => {
  echo = await startEchoServer();
});
afterAll(async () => {
  await echo.close();
});

const row = (key: string, value: string, is_active = 1) => ({ id: newId(), key, value, is_active });

// A project whose active environment holds the given variables, and one stored request in it.
async function storedRequest(variables: Record<string, string>): Promise<RequestRecord> {
  const projectId = newId();
  await run('INSERT INTO projects (uid, name, description, iconColor) VALUES ($1, $2, $3, $4)', [projectId, 'p', '', '']);
  const environmentId = await seedProjectEnvironment(
    projectId,
    'Local',
    Object.entries(variables).map(([key, value]) => variable(key, value)),
    '2026-01-01T00:00:00.000Z',
  );
  await run('INSERT INTO active_project_environments (project_id, environment_id) VALUES ($1, $2)', [projectId, environmentId]);
  const record: RequestRecord = { id: newId(), project_id: projectId, collection_id: null, name: 'Echo', method: 'GET', url: '' };
  await (await RequestService.getInstance()).createRequest(record);
  useRequestStore.getState().addRequest({ ...record, is_dirty: true });
  return record;
}

function snapshotOf(record: RequestRecord, fields: Partial<RequestSnapshot>): RequestSnapshot {
  return { id: record.id, project_id: record.project_id, name: record.name, method: 'GET', url: '{{baseUrl}}/echo', ...fields };
}

async function sendAndEcho(fields: Partial<RequestSnapshot>, variables: Record<string, string> = {}): Promise<EchoedRequest> {
  const record = await storedRequest({ baseUrl: echo.origin, ...variables });
  const response = await RequestManager.executeRequest(snapshotOf(record, fields));
  expect(response.status).toBe(200);
  return JSON.parse(response.body) as EchoedRequest;
}

const uploadDir = mkdtempSync(join(tmpdir(), 'lumotern-send-'));
const uploadPath = join(uploadDir, 'note.txt');
writeFileSync(uploadPath, 'file contents here');

describe('RequestManager.executeRequest against an echo server', () => {
  const cases: {
    name: string;
    fields: Partial<RequestSnapshot>;
    variables?: Record<string, string>;
    url?: string;
    headers?: Record<string, string | undefined>;
    body?: string | ((body: string) => void);
    method?: string;
  }[] = [
    {
      name: 'a scheme in capitals is kept',
      fields: { url: 'HTTP://{{host}}/caps' },
      url: '/caps',
    },
    {
      name: 'the query goes after "&" when the URL already holds "?"',
      fields: { url: '{{baseUrl}}/q{{query}}', params: [row('a', 'a b&c')] },
      variables: { query: '?x=1' },
      url: '/q?x=1&a=a+b%26c',
    },
    {
      name: 'disabled and key-less rows are left out; an empty value is sent',
      fields: {
        params: [row('off', '1', 0), row('', 'orphan'), row('empty', ''), row('{{name}}', '{{value}}')],
        headers: [row('X-Off', '1', 0), row('', 'v'), row('X-On', '{{value}}')],
      },
      variables: { name: 'n', value: 'v' },
      url: '/echo?empty=&n=v',
      headers: { 'x-off': undefined, 'x-on': 'v' },
    },
    {
      name: 'an API key in the query is encoded as a URI component',
      fields: { auth: { auth_type: 'apikey', auth_data: { key: 'api key', value: 'a b', add_to: 'query' } } },
      url: '/echo?api%20key=a%20b',
    },
    {
      name: 'an API key as a header',
      fields: { auth: JSON.stringify({ auth_type: 'apikey', auth_data: { key: 'X-Key', value: '{{secret}}' } }) },
      variables: { secret: 's3' },
      headers: { 'x-key': 's3' },
    },
    {
      name: 'bearer with an empty token sends no Authorization',
      fields: { auth: { auth_type: 'bearer', auth_data: { token: '' } } },
      headers: { authorization: undefined },
    },
    {
      name: 'bearer replaces a header row named exactly Authorization',
      fields: { headers: [row('Authorization', 'old')], auth: { auth_type: 'bearer', auth_data: { token: 't' } } },
      headers: { authorization: 'Bearer t' },
    },
    {
      name: 'basic with only a password, Latin-1 bytes',
      fields: { auth: { auth_type: 'basic', auth_data: { password: 'pé' } } },
      headers: { authorization: `Basic ${Buffer.from(':pé', 'latin1').toString('base64')}` },
    },
    {
      name: 'a JSON body keeps a lower-case content-type row and gets no default',
      fields: { method: 'POST', body_type: 'json', body: '{"n":"{{value}}"}', headers: [row('content-type', 'text/plain')] },
      variables: { value: 'v' },
      method: 'POST',
      headers: { 'content-type': 'text/plain' },
      body: '{"n":"v"}',
    },
    {
      name: 'a JSON body gets the default content type',
      fields: { method: 'post', body_type: 'json', body: '{}' },
      method: 'POST',
      headers: { 'content-type': 'application/json' },
      body: '{}',
    },
    {
      name: 'a "none" body holding old JSON sends nothing',
      fields: { method: 'POST', body_type: 'none', body: '{"old":true}' },
      headers: { 'content-type': undefined },
      body: '',
    },
    {
      name: 'an urlencoded body with every row disabled is empty',
      fields: { method: 'POST', body_type: 'x-www-form-urlencoded', body: JSON.stringify([row('a', '1', 0), row('b', '2', 0)]) },
      headers: { 'content-type': 'application/x-www-form-urlencoded' },
      body: '',
    },
    {
      name: 'an urlencoded body is serialised like a query',
      fields: { method: 'POST', body_type: 'x-www-form-urlencoded', body: JSON.stringify([row('a', 'a b&c'), row('{{name}}', 'é')]) },
      variables: { name: 'n' },
      body: 'a=a+b%26c&n=%C3%A9',
    },
    {
      name: 'form-data with a file row sends the file as a part',
      fields: {
        method: 'POST',
        body_type: 'form-data',
        body: JSON.stringify([
          { ...row('note', '{{path}}'), type: 'file' },
          { ...row('field', '{{value}}'), type: 'text' },
          { ...row('skipped', 'x', 0), type: 'text' },
        ]),
      },
      variables: { path: uploadPath, value: 'v' },
      body: (body) => {
        expect(body).toContain('name="note"; filename="note.txt"');
        expect(body).toContain('file contents here');
        expect(body).toMatch(/name="field"\r\n\r\nv\r\n/);
        expect(body).not.toContain('skipped');
      },
    },
  ];

  it.each(cases)('$name', async ({ fields, variables, url, headers, body, method }) => {
    const received = await sendAndEcho(fields, { host: echo.origin.replace('http://', ''), ...variables });
    if (method) expect(received.method).toBe(method);
    if (url) expect(received.url).toBe(url);
    for (const [name, value] of Object.entries(headers ?? {})) expect(received.headers[name]).toBe(value);
    if (typeof body === 'string') expect(received.body).toBe(body);
    else body?.(received.body);
  });
});

describe('RequestManager.executeRequest saving and history', () => {
  it('stores the response, pushes the final URL to the history and saves the edits', async () => {
    const record = await storedRequest({ baseUrl: echo.origin });
    const params = JSON.stringify([row('q', '1')]);
    const response = await RequestManager.executeRequest(snapshotOf(record, { method: 'PUT', url: '{{baseUrl}}/saved', params }));

    const [entry] = useConsoleStore.getState().entries;
    expect(entry).toMatchObject({ requestName: 'Echo', method: 'PUT', url: `${echo.origin}/saved?q=1`, status: 200, isHtml: false });
    expect(entry.responseBody).toBe(response.body);
    const inStore = useRequestStore.getState().requestsByProject[record.project_id]!.find((item) => item.id === record.id)!;
    expect(inStore).toMatchObject({ url: '{{baseUrl}}/saved', method: 'PUT', is_dirty: false, response });
    const [stored] = await rows<{ url: string; method: string; response: string }>('SELECT url, method, response FROM requests WHERE id = $1', [record.id]);
    expect(stored.url).toBe('{{baseUrl}}/saved');
    expect(stored.method).toBe('PUT');
    expect(Object.keys(JSON.parse(stored.response) as object)).toEqual([
      'status', 'status_text', 'headers', 'body', 'body_encoding', 'content_type', 'response_url', 'size_bytes', 'time_ms',
    ]);
    expect(JSON.parse(stored.response)).toEqual(response);
    expect(await rows('SELECT key, value FROM request_params WHERE request_id = $1', [record.id])).toEqual([{ key: 'q', value: '1' }]);
  });

  it('stores the response from the host\'s copy instead of sending the body back', async () => {
    const record = await storedRequest({ baseUrl: echo.origin });
    const batch = vi.spyOn(await DatabaseService.getInstance(), 'batch');
    const response = await RequestManager.executeRequest(snapshotOf(record, { url: '{{baseUrl}}/kept-copy' }), 'send-kept-copy');
    const written = batch.mock.calls.flatMap(([statements]) => statements);
    batch.mockRestore();

    const update = written.find((statement) => statement.query.includes('response = $'))!;
    expect(update.exchangeResponse).toEqual({ exchangeId: 'send-kept-copy', argument: expect.any(Number) as number });
    expect(update.args[update.exchangeResponse!.argument - 1]).toBeNull();
    const carried = written.flatMap((statement) => statement.args).filter((arg) => typeof arg === 'string' && arg.includes(JSON.stringify(response.body)));
    expect(carried).toEqual([]);
    const [stored] = await rows<{ response: string }>('SELECT response FROM requests WHERE id = $1', [record.id]);
    expect(JSON.parse(stored.response)).toEqual(response);
  });

  it('sends the response with the write when the host no longer holds it', async () => {
    const record = await storedRequest({ baseUrl: echo.origin });
    const service = await RequestService.getInstance();
    const write = vi.spyOn(service, 'updateRequest').mockRejectedValueOnce('DBBatch: no response kept for exchange "send-gone"');
    const before = useConsoleStore.getState().entries.length;
    const response = await RequestManager.executeRequest(snapshotOf(record, {}), 'send-gone');
    const calls = write.mock.calls.map(([, , exchangeId]) => exchangeId);
    write.mockRestore();

    expect(calls).toEqual(['send-gone', undefined]);
    expect(useConsoleStore.getState().entries.length).toBe(before + 1);
    const [stored] = await rows<{ response: string }>('SELECT response FROM requests WHERE id = $1', [record.id]);
    expect(JSON.parse(stored.response)).toEqual(response);
  });

  it('a refused port gives the status-0 entry with the unresolved URL and still saves the edits', async () => {
    const closed = await startEchoServer();
    await closed.close();
    const record = await storedRequest({ baseUrl: closed.origin });
    const headers = JSON.stringify([row('X-Edited', 'yes')]);
    const failure: unknown = await RequestManager.executeRequest(
      snapshotOf(record, { url: '{{baseUrl}}/gone', headers, params: [row('a', 'b')] }),
    ).catch((error: unknown) => error);

    expect(failure).toMatchObject({ status: 0, status_text: 'Connection Error', headers: {}, time_ms: 0 });
    const body = (failure as { body: string }).body;
    expect(body).not.toBe('');
    expect(useConsoleStore.getState().entries[0]).toMatchObject({
      url: '{{baseUrl}}/gone', status: 0, statusText: 'Connection Error', time_ms: 0, responseBody: body, isHtml: false,
    });
    const [stored] = await rows<{ url: string; response: string }>('SELECT url, response FROM requests WHERE id = $1', [record.id]);
    expect(JSON.parse(stored.response)).toEqual({ status: 0, status_text: 'Connection Error', headers: {}, body, time_ms: 0 });
    expect(await rows('SELECT key, value FROM request_headers WHERE request_id = $1', [record.id])).toEqual([{ key: 'X-Edited', value: 'yes' }]);
  });

  it('a send that fails before the host, on a Basic credential outside Latin-1, ends the same way', async () => {
    const record = await storedRequest({ baseUrl: echo.origin });
    const before = echo.received.length;
    const failure: unknown = await RequestManager.executeRequest(
      snapshotOf(record, { auth: { auth_type: 'basic', auth_data: { username: 'ж' } } }),
    ).catch((error: unknown) => error);
    expect(failure).toMatchObject({ status: 0 });
    expect(echo.received.length).toBe(before);
    expect(useConsoleStore.getState().entries[0]).toMatchObject({ status: 0, url: '{{baseUrl}}/echo' });
  });

  it('a failed final write replaces the response by a connection error and pushes a second entry', async () => {
    const record = await storedRequest({ baseUrl: echo.origin });
    const service = await RequestService.getInstance();
    const write = vi.spyOn(service, 'updateRequest').mockRejectedValueOnce('database is locked');
    const before = useConsoleStore.getState().entries.length;
    const failure: unknown = await RequestManager.executeRequest(snapshotOf(record, {})).catch((error: unknown) => error);
    write.mockRestore();

    expect(failure).toMatchObject({ status: 0, body: 'database is locked' });
    const entries = useConsoleStore.getState().entries;
    expect(entries.length).toBe(before + 2);
    expect(entries[0]).toMatchObject({ status: 0, responseBody: 'database is locked' });
    expect(entries[1]).toMatchObject({ status: 200 });
    const [stored] = await rows<{ response: string }>('SELECT response FROM requests WHERE id = $1', [record.id]);
    expect(JSON.parse(stored.response)).toMatchObject({ status: 0, body: 'database is locked' });
  });
});

describe('RequestManager.executeRequest with the network settings and cancel', () => {
  afterEach(() => useSettingsStore.getState().setSettings({ ...DEFAULT_SETTINGS }));

  it('follows a redirect by default and returns the 302 itself when following is off', async () => {
    const followed = await storedRequest({ baseUrl: echo.origin });
    const arrived = await RequestManager.executeRequest(snapshotOf(followed, { url: '{{baseUrl}}/redirect' }));
    expect(arrived.status).toBe(200);
    expect(arrived.response_url).toBe(`${echo.origin}/echo`);

    useSettingsStore.getState().updateSetting('follow_redirects', false);
    const stayed = await RequestManager.executeRequest(snapshotOf(followed, { url: '{{baseUrl}}/redirect' }));
    expect(stayed).toMatchObject({ status: 302, body: 'redirecting', response_url: `${echo.origin}/redirect` });
    expect(stayed.headers.Location).toBe('/echo');
  });

  it('fails after about the set time limit against a server that never answers', async () => {
    useSettingsStore.getState().updateSetting('request_timeout', 1000);
    const record = await storedRequest({ baseUrl: echo.origin });
    const started = Date.now();
    const failure: unknown = await RequestManager.executeRequest(snapshotOf(record, { url: '{{baseUrl}}/silent' })).catch(
      (error: unknown) => error,
    );
    expect(failure).toMatchObject({ status: 0, body: `Get "${echo.origin}/silent": timeout awaiting response headers` });
    expect(Date.now() - started).toBeGreaterThanOrEqual(950);
    expect(Date.now() - started).toBeLessThan(15000);
  });

  it('a cancel ends the send as "request cancelled", recorded and saved like any failure', async () => {
    const record = await storedRequest({ baseUrl: echo.origin });
    const before = echo.received.length;
    const exchangeId = newId();
    const sending = RequestManager.executeRequest(
      snapshotOf(record, { url: '{{baseUrl}}/silent', headers: JSON.stringify([row('X-Edited', 'yes')]) }),
      exchangeId,
    ).catch((error: unknown) => error);
    await vi.waitFor(() => expect(echo.received.length).toBe(before + 1));
    await RequestManager.cancelRequest(exchangeId);

    expect(await sending).toMatchObject({ status: 0, status_text: 'Connection Error', body: 'request cancelled' });
    expect(useConsoleStore.getState().entries[0]).toMatchObject({ status: 0, url: '{{baseUrl}}/silent', responseBody: 'request cancelled' });
    const [stored] = await rows<{ response: string }>('SELECT response FROM requests WHERE id = $1', [record.id]);
    expect(JSON.parse(stored.response)).toMatchObject({ status: 0, body: 'request cancelled' });
    expect(await rows('SELECT key, value FROM request_headers WHERE request_id = $1', [record.id])).toEqual([{ key: 'X-Edited', value: 'yes' }]);
  });
});
