import { act, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { useTestHost } from '../../../tests/host';
import { newId } from '../../lib/ids';
import { subscribeToasts, type ToastMessage } from '../../lib/notify';
import type { ResponseRecord } from '../../services/host.service';
import { RequestManager } from '../../services/RequestManager';
import { RequestService } from '../../services/request.service';
import { rows, run } from '../../services/testing/database';
import { useRequestStore } from '../../stores/RequestStore';
import { parseSavedHeaders } from './savedResponseRecord';
import { SavedView } from './SavedView';

useTestHost();

let toasts: Omit<ToastMessage, 'id'>[] = [];
let unsubscribe: () => void = () => undefined;
beforeEach(() => {
  toasts = [];
  unsubscribe = subscribeToasts(({ kind, text }) => toasts.push({ kind, text }));
});
afterEach(() => {
  unsubscribe();
  vi.restoreAllMocks();
});

function response(fields: Partial<Extract<ResponseRecord, { body_encoding: string }>> = {}): ResponseRecord {
  return {
    status: 200,
    status_text: 'OK',
    headers: { 'content-type': 'application/json' },
    body: '{"ok":true}',
    body_encoding: 'text',
    content_type: 'application/json',
    response_url: 'http://127.0.0.1:9/',
    size_bytes: 11,
    time_ms: 12,
    ...fields,
  };
}

// A row written in an earlier run, at a given time.
async function savedEarlier(requestId: string, name: string, createdAt: string, status = 200): Promise<string> {
  const id = newId();
  await run(
    "INSERT INTO saved_responses (id, request_id, name, status, status_text, headers, body, time_ms, body_encoding, content_type, size_bytes, response_url, created_at) VALUES ($1, $2, $3, $4, 'OK', '{}', $5, 5, 'text', 'text/plain', 2, '', $6)",
    [id, requestId, name, status, `${name} body`, createdAt],
  );
  return id;
}

const entryNames = () => within(screen.getByRole('list', { name: 'Saved responses' })).getAllByRole('button', { expanded: false }).map((b) => b.textContent);

test('with no list in memory a placeholder stands in until the fetch lists the rows newest first', async () => {
  const requestId = newId();
  await savedEarlier(requestId, 'older', '2026-01-01 10:00:00');
  await savedEarlier(requestId, 'newest', '2026-01-03 10:00:00', 500);
  await savedEarlier(requestId, 'newer', '2026-01-02 10:00:00');
  render(<SavedView requestId={requestId} />);
  expect(screen.getByRole('status', { name: 'Loading saved responses' }).children).toHaveLength(3);
  await screen.findByRole('list', { name: 'Saved responses' });
  expect(entryNames()).toEqual(['500newest5ms', '200newer5ms', '200older5ms']);
  expect(useRequestStore.getState().savedResponsesByRequest[requestId]).toHaveLength(3);
});

test('a list already in memory is shown at once and fetched again on the first showing', async () => {
  const requestId = newId();
  await RequestManager.saveCurrentResponse(requestId, 'kept', response());
  await savedEarlier(requestId, 'earlier run', '2020-01-01 00:00:00');
  render(<SavedView requestId={requestId} />);
  expect(screen.getByRole('list', { name: 'Saved responses' })).toBeInTheDocument();
  await waitFor(() => expect(entryNames()).toEqual(['200kept12ms', '200earlier run5ms']));
});

test('a failed fetch offers Retry, one fetch at a time, and the list shows once it succeeds', async () => {
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
  const requestId = newId();
  await savedEarlier(requestId, 'only', '2026-01-01 10:00:00');
  const service = await RequestService.getInstance();
  const fetchRows = vi.spyOn(service, 'getSavedResponses').mockRejectedValueOnce(new Error('database is locked'));
  render(<SavedView requestId={requestId} />);
  const retry = await screen.findByRole('button', { name: 'Retry' });
  expect(screen.getByText('Could not load saved responses.')).toBeInTheDocument();
  fireEvent.click(retry);
  fireEvent.click(retry);
  await screen.findByRole('list', { name: 'Saved responses' });
  expect(fetchRows).toHaveBeenCalledTimes(2);
  expect(entryNames()).toEqual(['200only5ms']);
});

test('no saved responses; deleting the last one says so again', async () => {
  const requestId = newId();
  render(<SavedView requestId={requestId} />);
  expect(await screen.findByText('No saved responses yet')).toBeInTheDocument();
  await act(() => RequestManager.saveCurrentResponse(requestId, 'single', response()));
  fireEvent.click(screen.getByRole('button', { name: 'Delete single' }));
  expect(await screen.findByText('No saved responses yet')).toBeInTheDocument();
  expect(toasts).toEqual([{ kind: 'success', text: 'Saved response deleted' }]);
  expect(await rows('SELECT id FROM saved_responses WHERE request_id = $1', [requestId])).toEqual([]);
});

test('a delete the database refuses keeps the entry and reports the failure', async () => {
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
  const requestId = newId();
  const id = await savedEarlier(requestId, 'stays', '2026-01-01 10:00:00');
  await run(`CREATE TRIGGER refuse_delete_${id.replace(/-/g, '')} BEFORE DELETE ON saved_responses WHEN OLD.id = '${id}' BEGIN SELECT RAISE(ABORT, 'refused'); END`);
  render(<SavedView requestId={requestId} />);
  fireEvent.click(await screen.findByRole('button', { name: 'Delete stays' }));
  await waitFor(() => expect(toasts).toEqual([{ kind: 'error', text: 'Failed to delete saved response' }]));
  expect(entryNames()).toEqual(['200stays5ms']);
});

test('one entry opens at a time; status colours; an error entry shows a red 0 and its error text', async () => {
  const requestId = newId();
  await RequestManager.saveCurrentResponse(requestId, 'refused', { status: 0, status_text: '', headers: {}, body: 'Connection refused', time_ms: 3 });
  await RequestManager.saveCurrentResponse(requestId, 'fine', response({ body: '[1,2]' }));
  await RequestManager.saveCurrentResponse(requestId, 'missing', response({ status: 404, status_text: 'Not Found', body: 'gone' }));
  render(<SavedView requestId={requestId} />);
  const header = (name: string) => screen.getAllByRole('button').find((b) => b.getAttribute('aria-expanded') !== null && b.textContent?.includes(name))!;
  await waitFor(() => expect(header('fine')).toBeDefined());
  expect(header('fine').querySelector('.saved-status-ok')).toHaveTextContent('200');
  expect(header('missing').querySelector('.saved-status-failed')).toHaveTextContent('404');
  expect(header('refused').querySelector('.saved-status-failed')).toHaveTextContent(/^0$/);
  expect(header('refused')).toHaveTextContent('3ms');

  fireEvent.click(header('fine'));
  expect(header('fine')).toHaveAttribute('aria-expanded', 'true');
  expect(await screen.findAllByText('2')).not.toHaveLength(0);
  fireEvent.click(header('refused'));
  expect(header('fine')).toHaveAttribute('aria-expanded', 'false');
  expect(header('refused')).toHaveAttribute('aria-expanded', 'true');
  expect(await screen.findByText('Connection refused')).toBeInTheDocument();
  fireEvent.click(header('refused'));
  expect(screen.queryByText('Connection refused')).toBeNull();
  expect(screen.getByRole('button', { name: 'Expand fine' })).toHaveAttribute('title', 'Expand response');
});

test('the full-window view shows the entry under its name, on Preview for HTML, without opening it inline', async () => {
  const requestId = newId();
  await RequestManager.saveCurrentResponse(
    requestId,
    'home page',
    response({ content_type: 'text/html; charset=utf-8', body: '<h1>Hi</h1>', headers: { 'content-type': 'text/html' } }),
  );
  render(<SavedView requestId={requestId} />);
  fireEvent.click(await screen.findByRole('button', { name: 'Expand home page' }));
  const dialog = screen.getByRole('dialog', { name: 'home page' });
  expect(within(dialog).getByTitle('Expanded response preview')).toHaveAttribute('srcdoc', expect.stringContaining('<h1>Hi</h1>'));
  const header = screen.getAllByRole('button').find((b) => b.getAttribute('aria-expanded') !== null)!;
  expect(header).toHaveAttribute('aria-expanded', 'false');
  fireEvent.click(within(dialog).getByRole('button', { name: 'Close expanded response' }));
  expect(screen.queryByRole('dialog')).toBeNull();
});

test.each([
  ['{"a":"b"}', { a: 'b' }],
  ['[1,2]', {}],
  ['"text"', {}],
  ['null', {}],
  ['not json', {}],
  ['', {}],
  [null, {}],
])('stored headers %j read as %j', (text, headers) => {
  expect(parseSavedHeaders(text)).toEqual(headers);
});
