import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { subscribeToasts } from '../../lib/notify';
import type { ResponseRecord } from '../../services/host.service';
import { RequestManager } from '../../services/RequestManager';
import { useRequestStore, type LoadStatus, type RequestRecord } from '../../stores/RequestStore';
import { ResponsePanel } from './ResponsePanel';

const request: RequestRecord = { id: 'r1', project_id: 'p1', collection_id: null, name: 'List items', method: 'GET', url: 'http://x/' };

function json(body: string, fields: Partial<Extract<ResponseRecord, { body_encoding: string }>> = {}): ResponseRecord {
  return {
    status: 200,
    status_text: 'OK',
    headers: { 'content-type': 'application/json' },
    body,
    body_encoding: 'text',
    content_type: 'application/json',
    response_url: 'http://x/',
    size_bytes: 1536,
    time_ms: 12,
    ...fields,
  };
}

function show(response: ResponseRecord | null | undefined, status?: LoadStatus) {
  useRequestStore.setState({ requestResponseStatus: status ? { r1: status } : {}, savedResponsesByRequest: {} });
  return render(<ResponsePanel request={{ ...request, response }} />);
}

afterEach(() => vi.restoreAllMocks());

test('a stored response that failed to load offers Retry, which loads it again', () => {
  const load = vi.spyOn(RequestManager, 'loadStoredResponse').mockResolvedValue();
  show(undefined, 'error');
  expect(screen.getByText('Could not load the saved response.')).toBeInTheDocument();
  fireEvent.click(screen.getByRole('button', { name: 'Retry' }));
  expect(load).toHaveBeenCalledWith('p1', 'r1');
});

test('while the stored response loads a placeholder stands in; once loaded without one, the hint', () => {
  const { unmount } = show(undefined, 'loading');
  expect(screen.getByRole('status', { name: 'Loading saved response' })).toBeInTheDocument();
  unmount();
  show(null, 'loaded');
  expect(screen.getByText('Send a request to see the response')).toBeInTheDocument();
  expect(screen.queryByTestId('response-status')).toBeNull();
  expect(screen.queryByRole('button', { name: 'Collapse response' })).toBeNull();
});

test('a connection error shows the error view with its text and no view switch', () => {
  show({ status: 0, status_text: '', headers: {}, body: 'Connection refused', time_ms: 3 }, 'loaded');
  expect(screen.getByTestId('response-status')).toHaveTextContent('Error');
  expect(screen.getByRole('heading', { name: 'Could not send request' })).toBeInTheDocument();
  expect(screen.getByText('Suggestions to fix this issue:')).toBeInTheDocument();
  expect(screen.getByText('Connection refused')).toBeInTheDocument();
  expect(screen.getByText('18 B', { exact: false })).toBeInTheDocument();
  expect(screen.queryByRole('tablist')).toBeNull();
});

test('a received response shows status, time and size, and its views in order', () => {
  show(json('[1,2]', { status: 404, status_text: 'Not Found' }), 'loaded');
  const pill = screen.getByTestId('response-status');
  expect(pill).toHaveTextContent('404 Not Found');
  expect(pill).toHaveClass('response-status-failed');
  expect(screen.getByText(/12 ms/)).toHaveTextContent('12 ms • 1.5 KB');
  const tabs = within(screen.getByRole('tablist', { name: 'Response view' })).getAllByRole('tab');
  expect(tabs.map((tab) => tab.textContent)).toEqual(['Response', 'Headers (1)', 'Preview', 'Saved']);
  expect(tabs[0]).toHaveAttribute('aria-selected', 'true');
});

test('the view goes back to its default when the response changes, and HTML opens on Preview', () => {
  useRequestStore.setState({ requestResponseStatus: { r1: 'loaded' }, savedResponsesByRequest: {} });
  const { rerender } = render(<ResponsePanel request={{ ...request, response: json('{"a":1}') }} />);
  fireEvent.click(screen.getByRole('tab', { name: 'Headers (1)' }));
  expect(screen.getByRole('table', { name: 'Response headers' })).toHaveTextContent('Content-Type');
  rerender(<ResponsePanel request={{ ...request, response: json('{"a":1}') }} />);
  expect(screen.getByRole('tab', { name: 'Headers (1)' })).toHaveAttribute('aria-selected', 'true');
  rerender(<ResponsePanel request={{ ...request, response: json('{"a":2}') }} />);
  expect(screen.getByRole('tab', { name: 'Response' })).toHaveAttribute('aria-selected', 'true');
  rerender(<ResponsePanel request={{ ...request, response: json('<p>hi</p>', { content_type: 'text/html' }) }} />);
  expect(screen.getByRole('tab', { name: 'Preview' })).toHaveAttribute('aria-selected', 'true');
});

test('collapse leaves only the bar; its toggle then offers to expand', () => {
  show(json('{}'), 'loaded');
  fireEvent.click(screen.getByRole('button', { name: 'Collapse response' }));
  expect(screen.getByRole('region', { name: 'Response' })).toHaveStyle({ height: '42px' });
  expect(screen.queryByRole('tablist')).toBeNull();
  expect(screen.queryByRole('separator')).toBeNull();
  const toggle = screen.getByRole('button', { name: 'Expand response panel' });
  expect(toggle).toHaveAttribute('title', 'Expand response');
  fireEvent.click(toggle);
  expect(screen.getByRole('separator', { name: 'Resize response panel' })).toBeInTheDocument();
});

test('copy shows its toast and a check mark for 2000 ms; an empty body copies nothing', async () => {
  const writeText = vi.fn().mockResolvedValue(undefined);
  Object.defineProperty(navigator, 'clipboard', { value: { writeText }, configurable: true });
  const toasts: string[] = [];
  const unsubscribe = subscribeToasts((toast) => toasts.push(toast.text));
  vi.useFakeTimers();
  try {
    const { unmount } = show(json('{"a":[1]}'), 'loaded');
    const copy = screen.getByRole('button', { name: 'Copy Response' });
    fireEvent.click(copy);
    expect(toasts).toEqual(['Response copied to clipboard']);
    expect(copy).toHaveClass('response-copied');
    await act(async () => {
      await vi.advanceTimersByTimeAsync(1999);
    });
    expect(copy).toHaveClass('response-copied');
    await act(async () => {
      await vi.advanceTimersByTimeAsync(1);
    });
    expect(copy).not.toHaveClass('response-copied');
    expect(writeText).toHaveBeenCalledWith('{\n  "a": [\n    1\n  ]\n}');
    unmount();
    show(json(''), 'loaded');
    fireEvent.click(screen.getByRole('button', { name: 'Copy Response' }));
    expect(toasts).toHaveLength(1);
  } finally {
    vi.useRealTimers();
    unsubscribe();
  }
});

test('the expanded dialog takes the focus, keeps Tab inside, closes on Escape and gives the focus back', () => {
  show(json('{}', { status: 201, status_text: 'Created' }), 'loaded');
  const expand = screen.getByRole('button', { name: 'Expand response' });
  expand.focus();
  fireEvent.click(expand);
  const dialog = screen.getByRole('dialog', { name: 'List items' });
  expect(dialog).toHaveTextContent('201 Created · application/json');
  const close = within(dialog).getByRole('button', { name: 'Close expanded response' });
  expect(close).toHaveFocus();
  expect(document.body.style.overflow).toBe('hidden');
  // The body viewer is the last stop, the first view tab the first.
  const last = within(dialog).getByRole('document', { name: 'Response body' });
  const first = within(dialog).getByRole('tab', { name: 'Response' });
  last.focus();
  fireEvent.keyDown(last, { key: 'Tab' });
  expect(first).toHaveFocus();
  fireEvent.keyDown(first, { key: 'Tab', shiftKey: true });
  expect(last).toHaveFocus();
  fireEvent.keyDown(document.activeElement!, { key: 'Escape' });
  expect(screen.queryByRole('dialog')).toBeNull();
  expect(expand).toHaveFocus();
  expect(document.body.style.overflow).toBe('');
});
