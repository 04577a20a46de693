import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { WindowControls } from './WindowControls';

// Stands in for the desktop window's message channel, which jsdom does not have.
function installWindowHost(answer: (op: string) => unknown) {
  const postMessage = vi.fn(async (op: string) => answer(op));
  Object.assign(window, { webkit: { messageHandlers: { lumoternWindow: { postMessage } } } });
  return postMessage;
}

afterEach(() => {
  Reflect.deleteProperty(window, 'webkit');
});

describe('WindowControls in the desktop window', () => {
  it('asks the state at mount and after every resize, and flips at once on toggle', async () => {
    let maximised = true;
    const post = installWindowHost((op) => (op === 'isMaximised' ? maximised : undefined));
    render(<WindowControls />);
    await screen.findByRole('button', { name: 'Restore window' });

    // Restored by the window manager: the next resize brings the new answer.
    maximised = false;
    act(() => {
      window.dispatchEvent(new Event('resize'));
    });
    await screen.findByRole('button', { name: 'Maximize window' });

    post.mockClear();
    fireEvent.click(screen.getByRole('button', { name: 'Maximize window' }));
    expect(screen.getByRole('button', { name: 'Restore window' })).toBeInTheDocument();
    fireEvent.click(screen.getByRole('button', { name: 'Minimize window' }));
    fireEvent.click(screen.getByRole('button', { name: 'Close application' }));
    expect(post.mock.calls.map(([op]) => op)).toEqual(['toggleMaximise', 'minimise', 'quit']);
  });

  it('ignores a failed question and stops asking once unmounted', async () => {
    const post = installWindowHost((op) => {
      if (op === 'isMaximised') throw new Error('window gone');
    });
    const { unmount } = render(<WindowControls />);
    await waitFor(() => expect(post).toHaveBeenCalledWith('isMaximised'));
    expect(screen.getByRole('button', { name: 'Maximize window' })).toBeInTheDocument();

    unmount();
    post.mockClear();
    window.dispatchEvent(new Event('resize'));
    expect(post).not.toHaveBeenCalled();
  });
});
