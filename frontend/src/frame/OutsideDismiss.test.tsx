import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import { useState } from 'react';
import { OutsideDismiss } from './OutsideDismiss';

// A menu button with its popup and a field that stay in the same box, as in the title bar.
function MenuBox() {
  const [open, setOpen] = useState(false);
  return (
    <OutsideDismiss isOpen={open} onDismiss={() => setOpen(false)}>
      <button type="button" aria-expanded={open} onClick={() => setOpen(!open)}>
        menu
      </button>
      {open && (
        <div role="menu">
          <button type="button" role="menuitem">
            item
          </button>
        </div>
      )}
      <input aria-label="field" />
    </OutsideDismiss>
  );
}

function renderBox(isOpen: boolean, onDismiss: () => void, closeOnEscape?: boolean) {
  return render(
    <div>
      <button type="button">outside</button>
      <OutsideDismiss isOpen={isOpen} onDismiss={onDismiss} closeOnEscape={closeOnEscape}>
        <button type="button">inside</button>
      </OutsideDismiss>
    </div>,
  );
}

describe('OutsideDismiss', () => {
  it('dismisses on a press outside or Escape, not on a press inside', () => {
    const onDismiss = vi.fn();
    renderBox(true, onDismiss);
    fireEvent.mouseDown(screen.getByText('inside'));
    expect(onDismiss).not.toHaveBeenCalled();
    fireEvent.mouseDown(screen.getByText('outside'));
    expect(onDismiss).toHaveBeenCalledTimes(1);
    fireEvent.keyDown(document, { key: 'Escape' });
    expect(onDismiss).toHaveBeenCalledTimes(2);
  });

  it('ignores Escape when asked to and does nothing while closed', () => {
    const onDismiss = vi.fn();
    const { rerender } = renderBox(true, onDismiss, false);
    fireEvent.keyDown(document, { key: 'Escape' });
    expect(onDismiss).not.toHaveBeenCalled();

    rerender(
      <div>
        <button type="button">outside</button>
        <OutsideDismiss isOpen={false} onDismiss={onDismiss}>
          <button type="button">inside</button>
        </OutsideDismiss>
      </div>,
    );
    fireEvent.mouseDown(screen.getByText('outside'));
    fireEvent.keyDown(document, { key: 'Escape' });
    expect(onDismiss).not.toHaveBeenCalled();
  });

  it('calls the latest dismiss action and removes its listeners on unmount', () => {
    const first = vi.fn();
    const latest = vi.fn();
    const { rerender, unmount } = renderBox(true, first);
    rerender(
      <div>
        <button type="button">outside</button>
        <OutsideDismiss isOpen onDismiss={latest}>
          <button type="button">inside</button>
        </OutsideDismiss>
      </div>,
    );
    fireEvent.mouseDown(screen.getByText('outside'));
    expect(first).not.toHaveBeenCalled();
    expect(latest).toHaveBeenCalledTimes(1);

    unmount();
    fireEvent.mouseDown(document.body);
    fireEvent.keyDown(document, { key: 'Escape' });
    expect(latest).toHaveBeenCalledTimes(1);
  });

  it('gives the keyboard back to the menu button when Escape closes the menu it was in', async () => {
    render(<MenuBox />);
    fireEvent.click(screen.getByRole('button', { name: 'menu' }));
    screen.getByRole('menuitem', { name: 'item' }).focus();
    fireEvent.keyDown(document, { key: 'Escape' });
    expect(screen.queryByRole('menu')).toBeNull();
    await waitFor(() => expect(screen.getByRole('button', { name: 'menu' })).toHaveFocus());
  });

  it('leaves the focus where it is when Escape closes a menu while a field in the box has it', async () => {
    render(<MenuBox />);
    fireEvent.click(screen.getByRole('button', { name: 'menu' }));
    screen.getByRole('textbox', { name: 'field' }).focus();
    fireEvent.keyDown(document, { key: 'Escape' });
    await new Promise((settle) => setTimeout(settle, 10));
    expect(screen.queryByRole('menu')).toBeNull();
    expect(screen.getByRole('textbox', { name: 'field' })).toHaveFocus();
  });
});
