import { useCallback, useEffect, useRef, useState } from 'react';
import { RequestManager } from '../../services/RequestManager';
import type { ResponseRecord } from '../../services/host.service';
import { useRequestStore, type RequestRecord } from '../../stores/RequestStore';
import { SaveResponseDialog } from '../saved/SaveResponseDialog';
import { SavedView } from '../saved/SavedView';
import { ErrorView } from './ErrorView';
import { ExpandedResponseDialog } from './ExpandedResponseDialog';
import { HtmlPreview } from './HtmlPreview';
import { LineViewer } from './LineViewer';
import { prepareLineModelWorker } from './lineModel';
import { MediaViewer } from './MediaViewer';
import { COLLAPSED_HEIGHT } from './panelHeight';
import { ResponseBar } from './ResponseBar';
import { ResponseHeadersTable } from './ResponseHeadersTable';
import { isHtmlResponse, isMediaResponse, mimeTypeOf } from './responseKinds';
import { defaultView, panelViews, shownView, type PanelView } from './responseViews';
import { useResizeHandle } from './useResizeHandle';
import { ViewSwitch } from './ViewSwitch';
import './response.css';

interface ResponsePanelProps {
  request: RequestRecord;
}

const NO_SAVED: readonly unknown[] = [];

// What changes the view back to its default: a new status, body or HTML-ness.
function resetKeyOf(response: ResponseRecord | null): readonly unknown[] | null {
  return response ? [response.status, response.body, isHtmlResponse(response)] : null;
}

function sameKey(a: readonly unknown[] | null, b: readonly unknown[] | null): boolean {
  if (a === null || b === null) return a === b;
  return a.every((value, index) => value === b[index]);
}

// The lower part of the request page: the last response of the open request.
export function ResponsePanel({ request }: ResponsePanelProps) {
  const response = request.response ?? null;
  const panel = useRef<HTMLElement>(null);
  const pageOf = useCallback(() => panel.current?.parentElement ?? null, []);
  const { height, dragging, onPointerDown } = useResizeHandle(pageOf);
  const [collapsed, setCollapsed] = useState(false);
  const [view, setView] = useState<PanelView>(() => defaultView(response));
  const [expanded, setExpanded] = useState(false);
  const [saving, setSaving] = useState(false);
  const [resetKey, setResetKey] = useState(() => resetKeyOf(response));
  const nextKey = resetKeyOf(response);
  if (!sameKey(resetKey, nextKey)) {
    setResetKey(nextKey);
    setView(defaultView(response));
    setExpanded(false);
  }

  useEffect(prepareLineModelWorker, []);

  const loadStatus = useRequestStore((state) => state.requestResponseStatus[request.id]);
  const savedCount = useRequestStore((state) => (state.savedResponsesByRequest[request.id] ?? NO_SAVED).length);

  const current = response ? shownView(view, response) : view;
  return (
    <>
      {!collapsed && (
        <div
          className={`response-handle${dragging ? ' response-handle-dragging' : ''}`}
          role="separator"
          aria-orientation="horizontal"
          aria-label="Resize response panel"
          onPointerDown={onPointerDown}
        >
          <span aria-hidden="true" />
          <span aria-hidden="true" />
          <span aria-hidden="true" />
        </div>
      )}
      <section ref={panel} className="response-panel" aria-label="Response" style={{ height: collapsed ? COLLAPSED_HEIGHT : height }}>
        <ResponseBar
          response={response}
          collapsed={collapsed}
          onToggleCollapsed={() => setCollapsed((value) => !value)}
          onExpand={() => setExpanded(true)}
          onSave={() => setSaving(true)}
        />
        {!collapsed && (
          <div className="response-panel-body">
            <PanelBody
              request={request}
              response={response}
              loadStatus={loadStatus}
              view={current}
              onView={setView}
              savedCount={savedCount}
              expanded={expanded}
            />
          </div>
        )}
      </section>
      {expanded && response && (
        <ExpandedResponseDialog
          response={response}
          title={request.name}
          initialView={current === 'preview' ? 'preview' : 'response'}
          onClose={() => setExpanded(false)}
        />
      )}
      {saving && response && <SaveResponseDialog request={request} response={response} onClose={() => setSaving(false)} />}
    </>
  );
}

interface PanelBodyProps {
  request: RequestRecord;
  response: ResponseRecord | null;
  loadStatus: string | undefined;
  view: PanelView;
  onView: (view: PanelView) => void;
  savedCount: number;
  expanded: boolean;
}

function PanelBody({ request, response, loadStatus, view, onView, savedCount, expanded }: PanelBodyProps) {
  if (!response) {
    if (loadStatus === 'error') {
      return (
        <div className="response-state">
          <p>Could not load the saved response.</p>
          <button type="button" className="button button-ghost" onClick={() => void RequestManager.loadStoredResponse(request.project_id, request.id)}>
            Retry
          </button>
        </div>
      );
    }
    if (loadStatus !== 'loaded') {
      return (
        <div className="response-loading" role="status" aria-label="Loading saved response">
          <span />
          <span />
          <span />
        </div>
      );
    }
    return (
      <div className="response-state">
        <p>Send a request to see the response</p>
      </div>
    );
  }
  if (response.status === 0) {
    return (
      <div className="response-scroll">
        <ErrorView message={response.body} />
      </div>
    );
  }
  const media = isMediaResponse(response);
  return (
    <>
      <ViewSwitch<PanelView> label="Response view" views={panelViews(response, savedCount)} current={view} onChoose={onView} />
      <div className="response-view">
        {view === 'response' && media && !expanded && <MediaViewer body={response.body} mimeType={mimeTypeOf(response)} />}
        {view === 'response' && !media && <LineViewer body={response.body ?? ''} size="compact" />}
        {view === 'headers' && <ResponseHeadersTable headers={response.headers} />}
        {view === 'preview' && <HtmlPreview body={response.body ?? ''} responseUrl={'response_url' in response ? response.response_url : ''} title="Response Preview" />}
        {view === 'saved' && <SavedView requestId={request.id} />}
      </div>
    </>
  );
}
