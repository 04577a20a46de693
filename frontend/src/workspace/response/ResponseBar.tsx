import { useEffect, useState } from 'react';
import { Check, ChevronDown, ChevronUp, Copy, Maximize2, Save } from 'lucide-react';
import type { ResponseRecord } from '../../services/host.service';
import { copyResponseBody } from './copyResponse';
import { isMediaResponse, statusIsSuccess, statusLabel } from './responseKinds';
import { sizeText, utf8Length } from './sizeText';

const COPIED_MS = 2000;

interface ResponseBarProps {
  response: ResponseRecord | null;
  collapsed: boolean;
  onToggleCollapsed: () => void;
  onExpand: () => void;
  onSave: () => void;
}

function sizeOf(response: ResponseRecord): number {
  if ('size_bytes' in response && typeof response.size_bytes === 'number') return response.size_bytes;
  return utf8Length(response.body ?? '');
}

export function ResponseBar({ response, collapsed, onToggleCollapsed, onExpand, onSave }: ResponseBarProps) {
  const [copied, setCopied] = useState(false);
  useEffect(() => {
    if (!copied) return undefined;
    const timer = setTimeout(() => setCopied(false), COPIED_MS);
    return () => clearTimeout(timer);
  }, [copied]);

  const copy = () => {
    if (response && copyResponseBody(response.body ?? '')) setCopied(true);
  };

  return (
    <div className="response-bar">
      <span className="response-bar-label">Response</span>
      {response && (
        <div className="response-bar-details">
          <span
            className={`response-status-pill ${statusIsSuccess(response.status) ? 'response-status-ok' : 'response-status-failed'}`}
            data-testid="response-status"
          >
            {statusLabel(response)}
          </span>
          <span className="response-bar-meta">
            {response.time_ms} ms<span aria-hidden="true"> • </span>
            {sizeText(sizeOf(response))}
          </span>
          <button type="button" className="response-icon" title="Expand response" aria-label="Expand response" onClick={onExpand}>
            <Maximize2 size={14} aria-hidden="true" />
          </button>
          <button type="button" className="response-icon" title="Save Response" aria-label="Save Response" onClick={onSave}>
            <Save size={14} aria-hidden="true" />
          </button>
          {!isMediaResponse(response) && (
            <button type="button" className={`response-icon${copied ? ' response-copied' : ''}`} title="Copy Response" aria-label="Copy Response" onClick={copy}>
              {copied ? <Check size={14} aria-hidden="true" /> : <Copy size={14} aria-hidden="true" />}
            </button>
          )}
          <button
            type="button"
            className="response-icon response-collapse"
            title={collapsed ? 'Expand response' : 'Collapse response'}
            aria-label={collapsed ? 'Expand response panel' : 'Collapse response'}
            aria-expanded={!collapsed}
            onClick={onToggleCollapsed}
          >
            {collapsed ? <ChevronUp size={14} aria-hidden="true" /> : <ChevronDown size={14} aria-hidden="true" />}
          </button>
        </div>
      )}
    </div>
  );
}
