import { TriangleAlert } from 'lucide-react';
import './variables.css';

export function BaseUrlWarning({ environmentName, onSetBaseUrl }: { environmentName: string | null; onSetBaseUrl: () => void }) {
  return (
    <div className="base-url-warning" role="alert">
      <TriangleAlert size={15} aria-hidden="true" className="base-url-warning-icon" />
      <span className="base-url-warning-text">
        <strong>baseUrl</strong> is not defined for the <strong>{environmentName ?? 'Local'}</strong> environment.
      </span>
      <button type="button" className="button button-ghost base-url-warning-button" onClick={onSetBaseUrl}>
        Set baseUrl
      </button>
    </div>
  );
}

export function ResolvedUrlLine({ url }: { url: string }) {
  return (
    <div className="resolved-url">
      <span className="resolved-url-label">Resolved:</span>
      <span className="resolved-url-text">{url}</span>
    </div>
  );
}
