import { render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useTestHost } from '../../tests/host';
import { rows } from '../services/testing/database';
import { useProjectStore } from '../stores/ProjectStore';
import { CreateProjectDialog } from './CreateProjectDialog';
import { DeleteProjectDialog } from './DeleteProjectDialog';

useTestHost();

describe('CreateProjectDialog', () => {
  it('keeps its texts across cancel, refuses a blank name and creates the project as typed', async () => {
    const user = userEvent.setup();
    const onClose = vi.fn();
    const onCreated = vi.fn();
    const { rerender } = render(<CreateProjectDialog isOpen onClose={onClose} onCreated={onCreated} />);
    const submit = () => screen.getByRole('button', { name: 'Create Project' });

    const nameField = screen.getByPlaceholderText('Payments API');
    expect(nameField).toHaveFocus();
    await user.type(nameField, '   ');
    expect(submit()).toBeDisabled();

    const name = `  Dialog ${crypto.randomUUID()}  `;
    await user.clear(nameField);
    await user.type(nameField, name);
    await user.type(screen.getByPlaceholderText('What will live in this workspace?'), 'Notes');
    await user.click(screen.getByRole('button', { name: 'Cancel' }));
    expect(onClose).toHaveBeenCalledTimes(1);

    rerender(<CreateProjectDialog isOpen={false} onClose={onClose} onCreated={onCreated} />);
    expect(screen.queryByRole('dialog')).not.toBeInTheDocument();
    rerender(<CreateProjectDialog isOpen onClose={onClose} onCreated={onCreated} />);
    expect(screen.getByPlaceholderText('Payments API')).toHaveValue(name);
    expect(screen.getByPlaceholderText('What will live in this workspace?')).toHaveValue('Notes');

    await user.click(submit());
    await waitFor(() => expect(onCreated).toHaveBeenCalledTimes(1));
    const created = onCreated.mock.calls[0][0];
    expect(created).toMatchObject({ name, description: 'Notes' });
    expect(created.iconColor).toMatch(/^#[0-9a-f]{6}$/);
    expect(useProjectStore.getState().projects[0].uid).toBe(created.uid);
    expect(await rows('SELECT name FROM projects WHERE uid = $1', [created.uid])).toEqual([{ name }]);
    expect(onClose).toHaveBeenCalledTimes(2);
    expect(screen.getByPlaceholderText('Payments API')).toHaveValue('');
    expect(screen.getByPlaceholderText('What will live in this workspace?')).toHaveValue('');
  });

  it('submits with Enter in a one-line field', async () => {
    const user = userEvent.setup();
    const onCreated = vi.fn();
    render(<CreateProjectDialog isOpen onClose={() => {}} onCreated={onCreated} />);
    await user.type(screen.getByPlaceholderText('Payments API'), `Enter ${crypto.randomUUID()}{Enter}`);
    await waitFor(() => expect(onCreated).toHaveBeenCalledTimes(1));
  });
});

describe('DeleteProjectDialog', () => {
  it('guards the button while deleting and closes even when the deletion fails', async () => {
    const user = userEvent.setup();
    const logged = vi.spyOn(console, 'error').mockImplementation(() => {});
    const onClose = vi.fn();
    let fail: (reason: string) => void = () => {};
    const onConfirm = vi.fn(() => new Promise<void>((_resolve, reject) => (fail = reject)));
    render(<DeleteProjectDialog isOpen onClose={onClose} onConfirm={onConfirm} projectName="Ledger" />);

    expect(screen.getByRole('dialog', { name: 'Delete project' })).toHaveTextContent(
      'Are you sure you want to delete all the APIs in the project "Ledger"?',
    );
    await user.click(screen.getByRole('button', { name: 'Delete Project' }));
    const busy = screen.getByRole('button', { name: 'Deleting...' });
    expect(busy).toBeDisabled();
    expect(screen.getByRole('button', { name: 'Cancel' })).toBeDisabled();
    await user.click(busy);
    expect(onConfirm).toHaveBeenCalledTimes(1);

    fail('database is locked');
    await waitFor(() => expect(onClose).toHaveBeenCalledTimes(1));
    expect(logged).toHaveBeenCalledWith('Error deleting project:', 'database is locked');
    logged.mockRestore();
  });
});

describe('dialog focus', () => {
  function Harness({ open }: { open: boolean }) {
    return (
      <>
        <button type="button">opener</button>
        <DeleteProjectDialog isOpen={open} onClose={() => {}} onConfirm={async () => {}} projectName="Ledger" />
      </>
    );
  }

  it('takes focus in when it opens, so Tab cannot reach the window behind it', async () => {
    const user = userEvent.setup();
    const { rerender } = render(<Harness open={false} />);
    screen.getByRole('button', { name: 'opener' }).focus();
    rerender(<Harness open />);

    expect(screen.getByRole('dialog', { name: 'Delete project' })).toContainElement(document.activeElement as HTMLElement);
    await user.tab({ shift: true });
    expect(screen.getByRole('button', { name: 'Delete Project' })).toHaveFocus();
  });

  it('keeps Tab inside the open dialog and gives focus back when it closes', async () => {
    const user = userEvent.setup();
    const { rerender } = render(<Harness open={false} />);
    screen.getByRole('button', { name: 'opener' }).focus();
    rerender(<Harness open />);

    const close = screen.getByRole('button', { name: 'Close delete project dialog' });
    const confirm = screen.getByRole('button', { name: 'Delete Project' });
    confirm.focus();
    await user.tab();
    expect(close).toHaveFocus();
    await user.tab({ shift: true });
    expect(confirm).toHaveFocus();

    rerender(<Harness open={false} />);
    expect(screen.getByRole('button', { name: 'opener' })).toHaveFocus();
  });
});
