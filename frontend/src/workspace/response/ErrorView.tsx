import { AlertTriangle } from 'lucide-react';

// What a send that got no response shows; only the error text differs between failures.
export function ErrorView({ message }: { message: string }) {
  return (
    <div className="response-error">
      <AlertTriangle className="response-error-icon" size={26} aria-hidden="true" />
      <h3>Could not send request</h3>
      <p className="response-error-lead">The application was unable to get a response from the server.</p>
      <div className="response-error-box">
        <p className="response-error-box-title">Suggestions to fix this issue:</p>
        <ul>
          <li>Make sure the endpoint is a valid URL and the server is currently running.</li>
          <li>
            Check if you typed the address correctly (e.g., <code>http://</code> vs <code>https://</code>).
          </li>
          <li>Verify that your network connection is active.</li>
          <li>If you are running a local dev server, ensure it is listening on the expected port.</li>
          <li>Check for CORS issues or firewall blocking the connection.</li>
        </ul>
      </div>
      <div className="response-error-details">
        <strong>Error Details: </strong>
        <span className="response-error-text">{message}</span>
      </div>
    </div>
  );
}
