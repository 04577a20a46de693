import { useRef, useState } from 'react';
import { createPortal } from 'react-dom';
import { X } from 'lucide-react';
import type { ResponseRecord } from '../../services/host.service';
import { HtmlPreview } from './HtmlPreview';
import { LineViewer } from './LineViewer';
import { MediaViewer } from './MediaViewer';
import { ResponseHeadersTable } from './ResponseHeadersTable';
import { isMediaResponse, mimeTypeOf, shownContentType } from './responseKinds';
import { headersViewText } from './responseViews';
import { useDialogFocus } from './useDialogFocus';
import { ViewSwitch } from './ViewSwitch';
import './response.css';

interface ExpandedResponseDialogProps {
  response: ResponseRecord;
  title: string;
  initialView: 'response' | 'preview';
  onClose: () => void;
}

type ExpandedView = 'response' | 'headers' | 'preview';

function subtitleOf(response: ResponseRecord): string {
  const status = response.status === 0 ? 'Error' : `${response.status} ${response.status_text}`;
  return `${status} · ${shownContentType(response)}`;
}

// The response over the whole window.
export function ExpandedResponseDialog({ response, title, initialView, onClose }: ExpandedResponseDialogProps) {
  const [view, setView] = useState<ExpandedView>(initialView);
  const dialog = useRef<HTMLDivElement>(null);
  const closeButton = useRef<HTMLButtonElement>(null);
  useDialogFocus(dialog, closeButton, onClose);
  const media = isMediaResponse(response);
  const heading = title || 'Response';

  return createPortal(
    <div
      className="expanded-backdrop"
      onMouseDown={(event) => {
        if (event.target === event.currentTarget) onClose();
      }}
    >
      <div ref={dialog} className="expanded-dialog" role="dialog" aria-modal="true" aria-label={heading}>
        <header className="expanded-header">
          <div className="expanded-titles">
            <h2>{heading}</h2>
            <p>{subtitleOf(response)}</p>
          </div>
          {!media && (
            <ViewSwitch<ExpandedView>
              label="Response display"
              views={[
                { value: 'response', text: 'Response' },
                { value: 'headers', text: headersViewText(response.headers) },
                { value: 'preview', text: 'Preview' },
              ]}
              current={view}
              onChoose={setView}
            />
          )}
          <button ref={closeButton} type="button" className="response-icon" aria-label="Close expanded response" title="Close (Esc)" onClick={onClose}>
            <X size={16} aria-hidden="true" />
          </button>
        </header>
        <div className="expanded-body">
          {media && <MediaViewer body={response.body} mimeType={mimeTypeOf(response)} />}
          {!media && view === 'response' && <LineViewer body={response.body ?? ''} size="large" />}
          {!media && view === 'headers' && <ResponseHeadersTable headers={response.headers} />}
          {!media && view === 'preview' && (
            <HtmlPreview body={response.body ?? ''} responseUrl={'response_url' in response ? response.response_url : ''} title="Expanded response preview" />
          )}
        </div>
      </div>
    </div>,
    document.body,
  );
}
