import { act, render, screen } from '@testing-library/react';
import { vi } from 'vitest';
import { ErrorGuard } from './ErrorGuard';
import { lazyView } from './lazyView';

function Greeting({ name }: { name: string }) {
  return <p>Hello {name}</p>;
}

function deferred<T>() {
  let resolve!: (value: T) => void;
  let reject!: (error: unknown) => void;
  const promise = new Promise<T>((settle, fail) => {
    resolve = settle;
    reject = fail;
  });
  return { promise, resolve, reject };
}

describe('lazyView', () => {
  it('shows the placeholder until the code is in, then the view with its props, fetching the code once', async () => {
    const code = deferred<{ default: typeof Greeting }>();
    const load = vi.fn(() => code.promise);
    const View = lazyView(load, <p>Loading…</p>);
    const first = render(<View name="Ada" />);
    render(<View name="Grace" />);
    expect(screen.getAllByText('Loading…')).toHaveLength(2);
    expect(load).toHaveBeenCalledTimes(1);

    await act(async () => code.resolve({ default: Greeting }));
    expect(screen.getByText('Hello Ada')).toBeInTheDocument();
    expect(screen.getByText('Hello Grace')).toBeInTheDocument();
    expect(screen.queryByText('Loading…')).toBeNull();

    // Shown again later, it draws at once from the code already in.
    first.unmount();
    render(<View name="Linus" />);
    expect(screen.getByText('Hello Linus')).toBeInTheDocument();
    expect(load).toHaveBeenCalledTimes(1);
  });

  it('fails the render when the code cannot be fetched, so the error screen shows', async () => {
    const code = deferred<{ default: typeof Greeting }>();
    const View = lazyView(() => code.promise, <p>Loading…</p>);
    const logged = vi.spyOn(console, 'error').mockImplementation(() => {});
    render(
      <ErrorGuard>
        <View name="Ada" />
      </ErrorGuard>,
    );
    await act(async () => code.reject(new Error('chunk missing')));
    expect(screen.getByRole('alert')).toHaveTextContent('Something went wrong');
    logged.mockRestore();
  });
});
