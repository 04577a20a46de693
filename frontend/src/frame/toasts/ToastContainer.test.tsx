import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { notify } from '../../lib/notify';
import { TOAST_EXIT_MS, TOAST_LIFETIME_MS, ToastContainer } from './ToastContainer';

function shownTexts(): string[] {
  const container = screen.getByRole('region', { name: 'Notifications' });
  return Array.from(container.querySelectorAll('.toast-text')).map((node) => node.textContent ?? '');
}

describe('ToastContainer', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it('shows at most four, newest on top, and lets a waiting toast in when a slot frees', () => {
    render(<ToastContainer theme="dark" />);
    act(() => {
      for (const text of ['one', 'two', 'three', 'four', 'five']) notify.info(text);
    });
    expect(shownTexts()).toEqual(['four', 'three', 'two', 'one']);

    act(() => vi.advanceTimersByTime(TOAST_LIFETIME_MS - 1));
    expect(shownTexts()).toEqual(['four', 'three', 'two', 'one']);

    // The four close together after their lifetime and the slide-out; the fifth then starts its own countdown.
    act(() => vi.advanceTimersByTime(1 + TOAST_EXIT_MS));
    expect(shownTexts()).toEqual(['five']);

    act(() => vi.advanceTimersByTime(TOAST_LIFETIME_MS + TOAST_EXIT_MS));
    expect(shownTexts()).toEqual([]);
  });

  it('closes a toast on a click on it and on its close button, freeing the slot', () => {
    render(<ToastContainer theme="light" />);
    act(() => {
      for (const text of ['a', 'b', 'c', 'd', 'e', 'f']) notify.success(text);
    });
    fireEvent.click(screen.getByText('c'));
    act(() => vi.advanceTimersByTime(TOAST_EXIT_MS));
    expect(shownTexts()).toEqual(['e', 'd', 'b', 'a']);

    const toastD = screen.getByText('d').closest('.toast') as HTMLElement;
    fireEvent.click(within(toastD).getByRole('button', { name: 'Cerrar notificación' }));
    act(() => vi.advanceTimersByTime(TOAST_EXIT_MS));
    expect(shownTexts()).toEqual(['f', 'e', 'b', 'a']);
  });

  it('does not pause the countdown while hovered or when the window loses focus', () => {
    render(<ToastContainer theme="dark" />);
    act(() => notify.warning('careful'));
    fireEvent.mouseEnter(screen.getByText('careful'));
    fireEvent.blur(window);
    act(() => vi.advanceTimersByTime(TOAST_LIFETIME_MS + TOAST_EXIT_MS));
    expect(shownTexts()).toEqual([]);
  });

  it('marks each kind and names errors as alerts', () => {
    render(<ToastContainer theme="dark" />);
    act(() => {
      notify.error('broke');
      notify.info('fyi');
    });
    expect(screen.getByRole('alert')).toHaveTextContent('broke');
    expect(screen.getByText('fyi').closest('.toast')).toHaveClass('toast-info');
    expect(screen.getByText('broke').closest('.toast')).toHaveClass('toast-error');
  });
});
