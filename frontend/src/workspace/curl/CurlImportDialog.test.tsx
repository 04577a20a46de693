import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState } from 'react';
import { useTestHost } from '../../../tests/host';
import { newId } from '../../lib/ids';
import { subscribeToasts, type ToastMessage } from '../../lib/notify';
import { RequestManager } from '../../services/RequestManager';
import { rows, run } from '../../services/testing/database';
import { useRequestStore } from '../../stores/RequestStore';
import { CurlImportDialog } from './CurlImportDialog';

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

async function newProject(): Promise<string> {
  const uid = newId();
  await run('INSERT INTO projects (uid, name, description, iconColor) VALUES ($1, $2, $3, $4)', [uid, 'p', '', '']);
  await RequestManager.loadProjectList(uid);
  return uid;
}

// The page owns whether the dialog is open, as the workspace does.
function Host({ projectId, onClose }: { projectId: string; onClose: () => void }) {
  const [open, setOpen] = useState(true);
  return (
    <>
      <button type="button" onClick={() => setOpen(true)}>
        reopen
      </button>
      <CurlImportDialog
        open={open}
        projectId={projectId}
        folderId={null}
        onClose={() => {
          onClose();
          setOpen(false);
        }}
      />
    </>
  );
}

const field = () => screen.getByLabelText('cURL command');
const importButton = () => screen.getByRole('button', { name: /Import request|Importing…/ });

async function setup() {
  const user = userEvent.setup();
  const onClose = vi.fn();
  const projectId = await newProject();
  render(<Host projectId={projectId} onClose={onClose} />);
  return { user, onClose, projectId };
}

async function pasteCommand(user: ReturnType<typeof userEvent.setup>, text: string) {
  await user.click(field());
  await user.paste(text);
}

describe('CurlImportDialog', () => {
  it('shows its texts, focuses the field shortly after opening and enables import only for text', async () => {
    const { user } = await setup();
    const dialog = screen.getByRole('dialog', { name: 'Import from cURL' });
    expect(dialog).toHaveAttribute('aria-modal', 'true');
    expect(dialog).toHaveTextContent('Create an editable request from a command copied from your browser or documentation.');
    expect(dialog).toHaveTextContent('Parsed locally. Credentials and request data never leave your device during import.');
    expect(field()).toHaveAttribute('spellcheck', 'false');
    expect(field().getAttribute('placeholder')).toMatch(/^curl -X POST .*items[\s\S]*…$/);
    await waitFor(() => expect(field()).toHaveFocus());

    expect(importButton()).toBeDisabled();
    await user.paste('   ');
    expect(importButton()).toBeDisabled();
    await user.paste('curl https://a.example.com');
    expect(importButton()).toBeEnabled();
  });

  it('imports, selects the new request, empties the field, closes and raises both toasts for warnings', async () => {
    const { user, onClose, projectId } = await setup();
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    await pasteCommand(user, "curl -X PUT 'https://api.example.com/items/7?x=1' --max-time 5 -d '{\"a\":1}'");
    await user.click(importButton());

    await waitFor(() => expect(onClose).toHaveBeenCalledTimes(1));
    const selected = useRequestStore.getState().activeRequestIdByProject[projectId]!;
    expect(await rows('SELECT method, url, collection_id FROM requests WHERE id = $1', [selected])).toEqual([
      { method: 'PUT', url: 'https://api.example.com/items/7', collection_id: null },
    ]);
    expect(toasts).toEqual([
      { kind: 'success', text: 'cURL request imported' },
      { kind: 'warning', text: 'Imported request; some cURL transport options were ignored' },
    ]);
    expect(warn).toHaveBeenCalledWith('cURL import warnings:', ['--max-time is a transport option and was not imported.']);

    await user.click(screen.getByRole('button', { name: 'reopen' }));
    expect(field()).toHaveValue('');
  });

  it('stays open with the parse message until the text is edited', async () => {
    const { user, onClose } = await setup();
    await pasteCommand(user, "curl 'https://a.example.com");
    await user.click(importButton());

    expect(await screen.findByRole('alert')).toHaveTextContent('The cURL command contains an unclosed quote.');
    expect(screen.queryByText(/Parsed locally/)).not.toBeInTheDocument();
    expect(onClose).not.toHaveBeenCalled();
    expect(field()).toHaveValue("curl 'https://a.example.com");
    expect(toasts).toEqual([]);

    await user.type(field(), "'");
    expect(screen.queryByRole('alert')).not.toBeInTheDocument();
  });

  it.each([
    ['a host failure as bare text', 'disk on fire', 'The cURL command could not be imported.'],
    ['an interface error with a message', new Error('Request store refused'), 'Request store refused'],
  ])('shows %s', async (_name, failure, message) => {
    const { user, onClose } = await setup();
    vi.spyOn(RequestManager, 'createRequestFromCurl').mockRejectedValueOnce(failure);
    await pasteCommand(user, 'curl https://a.example.com');
    await user.click(importButton());
    expect(await screen.findByRole('alert')).toHaveTextContent(message);
    expect(onClose).not.toHaveBeenCalled();
  });

  it('Escape keeps the text; Cancel, the close button and a press outside empty it', async () => {
    const { user, onClose } = await setup();
    const reopen = () => user.click(screen.getByRole('button', { name: 'reopen' }));

    await pasteCommand(user, 'curl https://kept.example.com');
    await user.keyboard('{Escape}');
    expect(onClose).toHaveBeenCalledTimes(1);
    expect(screen.queryByRole('dialog')).not.toBeInTheDocument();
    await reopen();
    expect(field()).toHaveValue('curl https://kept.example.com');

    await user.click(screen.getByRole('button', { name: 'Cancel' }));
    await reopen();
    expect(field()).toHaveValue('');

    await pasteCommand(user, 'curl https://x.example.com');
    await user.click(screen.getByRole('button', { name: 'Close' }));
    await reopen();
    expect(field()).toHaveValue('');

    await pasteCommand(user, 'curl https://y.example.com');
    fireEvent.mouseDown(screen.getByRole('dialog').parentElement!);
    await reopen();
    expect(field()).toHaveValue('');
    expect(onClose).toHaveBeenCalledTimes(4);
  });

  it('blank text submitted with Control-Enter asks for a command, and an import in progress cannot be closed', async () => {
    const { user, onClose } = await setup();
    await user.click(field());
    await user.paste('  ');
    await user.keyboard('{Control>}{Enter}{/Control}');
    expect(screen.getByRole('alert')).toHaveTextContent('Paste a cURL command to continue.');

    let finish: () => void = () => undefined;
    vi.spyOn(RequestManager, 'createRequestFromCurl').mockImplementationOnce(
      () => new Promise((_resolve, reject) => (finish = () => reject('late failure'))),
    );
    await user.paste('curl https://slow.example.com');
    await user.keyboard('{Control>}{Enter}{/Control}');
    expect(await screen.findByRole('button', { name: 'Importing…' })).toBeDisabled();
    expect(screen.getByRole('button', { name: 'Cancel' })).toBeDisabled();
    expect(screen.getByRole('button', { name: 'Close' })).toBeDisabled();
    await user.keyboard('{Escape}');
    fireEvent.mouseDown(screen.getByRole('dialog').parentElement!);
    expect(onClose).not.toHaveBeenCalled();

    await act(async () => finish());
    expect(await screen.findByRole('alert')).toHaveTextContent('The cURL command could not be imported.');
    expect(importButton()).toHaveTextContent('Import request');
    expect(field()).toHaveValue('  curl https://slow.example.com');
  });
});
