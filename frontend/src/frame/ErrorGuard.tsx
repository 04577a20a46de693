import { Component, type ErrorInfo, type ReactNode } from 'react';

interface ErrorGuardState {
  failed: boolean;
}

// Replaces the whole window with the error screen when any view fails to build.
export class ErrorGuard extends Component<{ children: ReactNode }, ErrorGuardState> {
  state: ErrorGuardState = { failed: false };

  static getDerivedStateFromError(): ErrorGuardState {
    return { failed: true };
  }

  componentDidCatch(error: unknown, info: ErrorInfo) {
    console.error('UI render crashed:', error, info.componentStack);
  }

  render() {
    if (!this.state.failed) return this.props.children;
    return (
      <div className="error-screen">
        <div className="error-panel" role="alert">
          <h1>Something went wrong</h1>
          <p>Please restart the application. If the problem persists, contact support.</p>
        </div>
      </div>
    );
  }
}
