import { render, screen } from '@testing-library/react';
import { ErrorGuard } from './ErrorGuard';

function Broken(): never {
  throw new Error('view exploded');
}

describe('ErrorGuard', () => {
  it('replaces everything with the error screen and logs where it happened', () => {
    const logged = vi.spyOn(console, 'error').mockImplementation(() => {});
    render(
      <ErrorGuard>
        <header>title bar</header>
        <Broken />
      </ErrorGuard>,
    );
    expect(screen.getByRole('heading', { name: 'Something went wrong' })).toBeInTheDocument();
    expect(screen.getByText('Please restart the application. If the problem persists, contact support.')).toBeInTheDocument();
    expect(screen.queryByText('title bar')).not.toBeInTheDocument();
    const crashLine = logged.mock.calls.find(([first]) => first === 'UI render crashed:');
    expect(crashLine?.[1]).toEqual(new Error('view exploded'));
    expect(String(crashLine?.[2])).toContain('Broken');
    logged.mockRestore();
  });
});
