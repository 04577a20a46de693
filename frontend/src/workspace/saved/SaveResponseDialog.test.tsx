import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useTestHost } from '../../../tests/host';
import { newId } from '../../lib/ids';
import { subscribeToasts, type ToastMessage } from '../../lib/notify';
import type { ResponseRecord } from '../../services/host.service';
import { rows, run } from '../../services/testing/database';
import { useRequestStore, type RequestRecord } from '../../stores/RequestStore';
import { proposedResponseName, SaveResponseDialog } from './SaveResponseDialog';

useTestHost();

let toasts: Omit<ToastMessage, 'id'>[] = [];
let unsubscribe: () => void = () => undefined;
beforeEach(() => {
  toasts = [];
  unsubscribe = subscribeToasts(({ kind, text }) => toasts.push({ kind, text }));
});
afterEach(() => {
  unsubscribe();
  vi.useRealTimers();
});

const received: ResponseRecord = {
  status: 201,
  status_text: 'Created',
  headers: { 'Content-Type': 'application/json' },
  body: '{"id":7}',
  body_encoding: 'text',
  content_type: 'application/json',
  response_url: 'http://127.0.0.1:9/items',
  size_bytes: 8,
  time_ms: 41,
};

function request(name: string): RequestRecord {
  return { id: newId(), project_id: newId(), collection_id: null, name, method: 'POST', url: 'http://127.0.0.1:9/items' };
}

type SavedRow = { name: string; status: number; headers: string; body: string | null; body_encoding: string; content_type: string; response_url: string; size_bytes: number | null; time_ms: number };
const savedRows = (requestId: string) =>
  rows<SavedRow>(
    'SELECT name, status, headers, body, body_encoding, content_type, response_url, size_bytes, time_ms FROM saved_responses WHERE request_id = $1',
    [requestId],
  );

function open(record: RequestRecord, response: ResponseRecord = received) {
  const onClose = vi.fn();
  const view = render(<SaveResponseDialog request={record} response={response} onClose={onClose} />);
  return { onClose, unmount: view.unmount, field: screen.getByPlaceholderText('Response name') as HTMLInputElement };
}

test('the proposed name is the request name and the local time of day; each opening proposes afresh', () => {
  vi.useFakeTimers({ toFake: ['Date'] });
  vi.setSystemTime(new Date(2026, 0, 2, 9, 5, 7));
  const record = request('List items');
  const first = open(record);
  expect(first.field.value).toBe(`List items - ${new Date(2026, 0, 2, 9, 5, 7).toLocaleTimeString()}`);
  expect(first.field).toHaveFocus();
  expect([first.field.selectionStart, first.field.selectionEnd]).toEqual([0, first.field.value.length]);
  first.unmount();
  vi.setSystemTime(new Date(2026, 0, 2, 17, 45, 0));
  const again = open(record);
  expect(again.field.value).toBe(proposedResponseName('List items', new Date(2026, 0, 2, 17, 45, 0)));
  expect(again.field.value).not.toBe(first.field.value);
});

test('a blank name keeps Save disabled; outside presses and Escape leave the dialog open', async () => {
  const user = userEvent.setup();
  const { onClose, field } = open(request('r'));
  await user.clear(field);
  await user.type(field, '   ');
  expect(screen.getByRole('button', { name: 'Save' })).toBeDisabled();
  await user.keyboard('{Enter}');
  await user.keyboard('{Escape}');
  fireEvent.mouseDown(document.querySelector('.modal-backdrop')!);
  expect(onClose).not.toHaveBeenCalled();
  expect(screen.getByRole('dialog', { name: 'Save Response' })).toBeInTheDocument();
});

test('Enter saves under the trimmed name, closes first and confirms with a toast', async () => {
  const user = userEvent.setup();
  const record = request('r');
  const { onClose, field } = open(record);
  await user.clear(field);
  await user.type(field, '  Created item  {Enter}');
  expect(onClose).toHaveBeenCalledTimes(1);
  await waitFor(() => expect(toasts).toEqual([{ kind: 'success', text: 'Response saved' }]));
  expect(await savedRows(record.id)).toEqual([
    {
      name: 'Created item',
      status: 201,
      headers: '{"Content-Type":"application/json"}',
      body: '{"id":7}',
      body_encoding: 'text',
      content_type: 'application/json',
      response_url: 'http://127.0.0.1:9/items',
      size_bytes: 8,
      time_ms: 41,
    },
  ]);
  expect(useRequestStore.getState().savedResponsesByRequest[record.id]?.map((entry) => entry.name)).toEqual(['Created item']);
});

test('an unnamed request proposes a name starting with " - ", stored trimmed', async () => {
  const user = userEvent.setup();
  const record = request('');
  const { field } = open(record);
  expect(field.value.startsWith(' - ')).toBe(true);
  await user.click(screen.getByRole('button', { name: 'Save' }));
  await waitFor(() => expect(toasts).toHaveLength(1));
  const [saved] = await savedRows(record.id);
  expect(saved.name).toBe(field.value.trim());
  expect(saved.name.startsWith('- ')).toBe(true);
});

test('a connection error is saved as text without type, address or size', async () => {
  const user = userEvent.setup();
  const record = request('down');
  open(record, { status: 0, status_text: '', headers: {}, body: 'Connection refused', time_ms: 3 });
  await user.click(screen.getByRole('button', { name: 'Save' }));
  await waitFor(() => expect(toasts).toEqual([{ kind: 'success', text: 'Response saved' }]));
  expect(await savedRows(record.id)).toEqual([
    expect.objectContaining({ status: 0, body: 'Connection refused', body_encoding: 'text', content_type: '', response_url: '', size_bytes: null, time_ms: 3 }),
  ]);
  expect(useRequestStore.getState().savedResponsesByRequest[record.id]?.[0]).toMatchObject({
    body_encoding: 'text',
    content_type: '',
    response_url: '',
    size_bytes: null,
  });
});

test('Cancel and the close button close without saving', async () => {
  const user = userEvent.setup();
  const record = request('r');
  const { onClose } = open(record);
  await user.click(screen.getByRole('button', { name: 'Cancel' }));
  await user.click(screen.getByRole('button', { name: 'Close' }));
  expect(onClose).toHaveBeenCalledTimes(2);
  expect(await savedRows(record.id)).toEqual([]);
});

test('a save the database refuses reports the failure and adds nothing in memory', async () => {
  const user = userEvent.setup();
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
  const record = request('r');
  await run(
    `CREATE TRIGGER refuse_save_${record.id.replace(/-/g, '')} BEFORE INSERT ON saved_responses WHEN NEW.request_id = '${record.id}' BEGIN SELECT RAISE(ABORT, 'refused'); END`,
  );
  const { onClose } = open(record);
  await user.click(screen.getByRole('button', { name: 'Save' }));
  expect(onClose).toHaveBeenCalledTimes(1);
  await waitFor(() => expect(toasts).toEqual([{ kind: 'error', text: 'Failed to save response' }]));
  expect(useRequestStore.getState().savedResponsesByRequest[record.id]).toBeUndefined();
});
