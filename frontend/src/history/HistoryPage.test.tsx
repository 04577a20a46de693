import { render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useConsoleStore, type HistoryEntry } from '../stores/console.store';
import type { ProjectRecord } from '../stores/ProjectStore';
import HistoryPage from './HistoryPage';

const project: ProjectRecord = { uid: 'p', name: 'Payments', description: '', iconColor: '', lastOpenAt: null };

function entry(requestName: string, method: string, url: string, status: number): Omit<HistoryEntry, 'id'> {
  return {
    requestName,
    method,
    url,
    timestamp: Date.UTC(2026, 0, 2, 9, 30, 5),
    status,
    statusText: '',
    time_ms: status === 0 ? 0 : 42,
    responseBody: '',
    responseHeaders: {},
    isHtml: false,
  };
}

// Pushed oldest first, so the list reads newest first.
const sends = [
  entry('List users', 'GET', 'https://api.test/users', 200),
  entry('Create user', 'POST', 'https://api.test/users', 201),
  entry('Missing', 'DELETE', 'https://api.test/users/9', 404),
  entry('', 'PUT', 'https://api.test/target', 302),
  entry('Budget', 'POST', '{{baseUrl}}/budgets', 0),
  entry('Server', 'PATCH', 'https://api.test/fail', 500),
];

function shownNames(): string[] {
  const list = screen.queryByRole('list', { name: 'Sent requests' });
  if (!list) return [];
  return within(list)
    .getAllByRole('listitem')
    .map((row) => row.querySelector('.history-name')?.textContent ?? '');
}

function renderPage(searchTerm: string) {
  return render(<HistoryPage project={project} searchTerm={searchTerm} onNavigateToRequests={() => {}} />);
}

const initial = useConsoleStore.getState();

describe('HistoryPage', () => {
  beforeEach(() => {
    useConsoleStore.setState(initial, true);
    for (const send of sends) useConsoleStore.getState().push(send);
  });

  it.each([
    ['', ['Server', 'Budget', 'Untitled request', 'Missing', 'Create user', 'List users']],
    ['404', ['Missing']],
    // Method, or the letters anywhere in name or URL, in any case.
    ['get', ['Budget', 'Untitled request', 'List users']],
    ['  POST ', ['Budget', 'Create user']],
    ['30', ['Untitled request']],
    ['users/9', ['Missing']],
    ['{{baseurl}}', ['Budget']],
  ])('search %j', (search, names) => {
    renderPage(search);
    expect(shownNames()).toEqual(names);
  });

  it('colours the status by class: 2xx green, 400+ red, others amber', () => {
    renderPage('');
    const tones = Object.fromEntries(
      [...document.querySelectorAll('.history-status')].map((badge) => [badge.textContent, badge.className]),
    );
    expect(tones).toEqual({
      '200': 'history-status history-status-success',
      '201': 'history-status history-status-success',
      '404': 'history-status history-status-error',
      '500': 'history-status history-status-error',
      '302': 'history-status history-status-warning',
      '0': 'history-status history-status-warning',
    });
  });

  it('shows a failed send with 0 ms and its URL as typed', () => {
    renderPage('budget');
    const row = screen.getByRole('listitem');
    expect(row).toHaveTextContent('{{baseUrl}}/budgets');
    expect(row).toHaveTextContent('0 ms');
  });

  it('keeps "Clear history" while a search hides everything, and it clears the whole list', async () => {
    renderPage('nothing-matches');
    expect(screen.getByRole('heading', { name: 'No request matches that search' })).toBeInTheDocument();
    await userEvent.click(screen.getByRole('button', { name: 'Clear history' }));
    expect(useConsoleStore.getState().entries).toEqual([]);
    expect(screen.queryByRole('button', { name: 'Clear history' })).not.toBeInTheDocument();
    expect(screen.getByRole('heading', { name: 'No request matches that search' })).toBeInTheDocument();
  });

  it('shows the empty history without a clear button', () => {
    useConsoleStore.getState().clear();
    renderPage('   ');
    expect(screen.getByRole('heading', { name: 'No requests sent yet' })).toBeInTheDocument();
    expect(screen.getByText('Responses will appear here as you send requests in this session.')).toBeInTheDocument();
    expect(screen.queryByRole('button', { name: 'Clear history' })).not.toBeInTheDocument();
  });

  it('lists a send that arrives while the page is shown at the top', () => {
    renderPage('');
    useConsoleStore.getState().push(entry('Fresh', 'GET', 'https://api.test/fresh', 200));
    return screen.findByText('Fresh').then(() => expect(shownNames()[0]).toBe('Fresh'));
  });
});
