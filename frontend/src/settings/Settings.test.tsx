import { render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useTestHost } from '../../tests/host';
import { LOCAL_USER_STORAGE_KEY } from '../lib/localPreferences';
import { subscribeToasts, type ToastMessage } from '../lib/notify';
import { useConsoleStore } from '../stores/console.store';
import Settings from './Settings';
import { modifierKey } from './ShortcutsPage';

useTestHost();

let toasts: ToastMessage[] = [];
let stopToasts: () => void = () => {};
beforeEach(() => {
  toasts = [];
  stopToasts = subscribeToasts((toast) => toasts.push(toast));
  localStorage.clear();
  useConsoleStore.getState().clear();
});
afterEach(() => stopToasts());

function renderDialog(onClose = vi.fn()) {
  render(<Settings onClose={onClose} />);
  return onClose;
}

describe('Settings dialog', () => {
  it('stores a display name of blanks as "Developer", and a typed name trimmed', async () => {
    localStorage.setItem(LOCAL_USER_STORAGE_KEY, 'Grace');
    renderDialog();
    const field = screen.getByRole('textbox', { name: 'Display Name' });
    expect(field).toHaveValue('Grace');
    await userEvent.clear(field);
    await userEvent.type(field, '   {Enter}');
    expect(localStorage.getItem(LOCAL_USER_STORAGE_KEY)).toBe('Developer');
    expect(field).toHaveValue('Developer');
    expect(screen.getByRole('button', { name: 'Saved' })).toBeInTheDocument();
    await userEvent.clear(field);
    await userEvent.type(field, '  Ada ');
    await userEvent.click(screen.getByRole('button', { name: 'Saved' }));
    expect(localStorage.getItem(LOCAL_USER_STORAGE_KEY)).toBe('Ada');
    expect(toasts.map((toast) => toast.text)).toEqual(['Profile name updated', 'Profile name updated']);
  });

  it('"Clear Session" counts the entries and empties the whole history', async () => {
    const sent = {
      requestName: 'r',
      method: 'GET',
      url: 'http://127.0.0.1/',
      timestamp: 0,
      status: 200,
      statusText: 'OK',
      time_ms: 1,
      responseBody: '',
      responseHeaders: {},
      isHtml: false,
    };
    useConsoleStore.getState().push(sent);
    useConsoleStore.getState().push(sent);
    renderDialog();
    await userEvent.click(screen.getByRole('button', { name: 'Data' }));
    expect(screen.getByText('Current in-memory request/response entries (2 items).')).toBeInTheDocument();
    await userEvent.click(screen.getByRole('button', { name: 'Clear Session' }));
    expect(useConsoleStore.getState().entries).toEqual([]);
    expect(screen.getByText('Current in-memory request/response entries (0 items).')).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Clear Session' })).toBeDisabled();
    expect(toasts.map((toast) => [toast.kind, toast.text])).toContainEqual(['success', 'Session execution history cleared']);
  });

  it('Escape in the open language list closes only the list; the next Escape closes the dialog', async () => {
    const onClose = renderDialog();
    await userEvent.click(screen.getByRole('button', { name: 'General' }));
    await userEvent.click(screen.getByRole('button', { name: 'Interface Language' }));
    expect(screen.getByRole('listbox')).toBeInTheDocument();
    await userEvent.keyboard('{Escape}');
    expect(screen.queryByRole('listbox')).not.toBeInTheDocument();
    expect(onClose).not.toHaveBeenCalled();
    await userEvent.keyboard('{Escape}');
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it('shows the journal mode the store reports', async () => {
    renderDialog();
    const engine = screen.getByRole('group', { name: 'Local Storage Engine' });
    await waitFor(() => expect(engine).toHaveTextContent('SQLite 3 (WAL)'));
  });
});

describe('modifierKey', () => {
  it.each([
    ['MacIntel', '⌘'],
    ['iPhone', '⌘'],
    ['iPad', '⌘'],
    ['iPod touch', '⌘'],
    ['Linux x86_64', 'Ctrl'],
    ['Win32', 'Ctrl'],
    ['', 'Ctrl'],
  ])('%j shows %s', (platform, key) => {
    expect(modifierKey(platform)).toBe(key);
  });
});
