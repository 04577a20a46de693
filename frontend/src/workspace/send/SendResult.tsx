import type { ResponseRecord } from '../../services/host.service';
import { isConnectionError } from '../../services/host.service';
import './send.css';

// Rendering a whole large body as one text node would stall the page; the head is enough here.
const SHOWN_BODY_CHARS = 64 * 1024;

interface SendResultProps {
  response: ResponseRecord | null | undefined;
}

// The status line and the raw body of the request's last response.
export function SendResult({ response }: SendResultProps) {
  if (!response) return null;
  if (isConnectionError(response)) {
    return (
      <section className="send-result" aria-label="Response">
        <div className="send-result-status send-result-failed">Could not send request</div>
        <pre className="send-result-body">{response.body}</pre>
      </section>
    );
  }
  const body = response.body_encoding === 'base64' ? '' : response.body;
  return (
    <section className="send-result" aria-label="Response">
      <div className="send-result-status" data-testid="response-status">
        <span className={response.status >= 400 ? 'send-result-failed' : 'send-result-ok'}>
          {response.status} {response.status_text}
        </span>
        <span>{response.time_ms} ms</span>
        <span>{response.size_bytes} B</span>
      </div>
      <pre className="send-result-body" data-testid="response-body">
        {body.length > SHOWN_BODY_CHARS ? `${body.slice(0, SHOWN_BODY_CHARS)}…` : body}
      </pre>
    </section>
  );
}
