import { useCallback, useMemo, useRef, useState } from 'react';
import { Send, X } from 'lucide-react';
import { newId } from '../../lib/ids';
import { notify } from '../../lib/notify';
import { RequestManager } from '../../services/RequestManager';
import type { ProjectRecord } from '../../stores/ProjectStore';
import { useRequestStore, type EditorTab, type RequestRecord } from '../../stores/RequestStore';
import { BodyEditor } from '../body/BodyEditor';
import { ResponsePanel } from '../response/ResponsePanel';
import '../send/send.css';
import { useSendShortcut } from '../send/useSendShortcut';
import { BaseUrlWarning, ResolvedUrlLine } from '../variables/BaseUrlWarning';
import { baseUrlMissing, resolvedUrlPreview, BASE_URL_REFERENCE, hasBaseUrlValue } from '../variables/baseUrlGuard';
import { useResolvedVariables } from '../variables/useResolvedVariables';
import { VariableForm } from '../variables/VariableForm';
import { openingForBadge, openingForBaseUrl, type VariableFormOpening } from '../variables/variableForm';
import { AuthEditor } from './AuthEditor';
import { HeadersTable } from './HeadersTable';
import { MethodSelector } from './MethodSelector';
import { ParamsTable } from './ParamsTable';
import { copyAsCurl } from '../curl/copyAsCurl';
import { RequestNameHeader } from './RequestNameHeader';
import { RequestTabs } from './RequestTabs';
import { UrlField } from './UrlField';
import { useSaveShortcut } from './useSaveShortcut';
import { useWorkingCopy } from './useWorkingCopy';
import { countFilled } from './workingCopy';
import './editor.css';

interface RequestPageProps {
  project: ProjectRecord;
  request: RequestRecord;
}

export function RequestPage({ project, request }: RequestPageProps) {
  const [copy, operations] = useWorkingCopy(request);
  const variables = useResolvedVariables(project.uid);
  const { resolved, names, view } = variables;
  const [warningRequested, setWarningRequested] = useState(false);
  const [form, setForm] = useState<VariableFormOpening | null>(null);
  const rememberedTab = useRequestStore((state) => state.activeTabByRequest[request.id]);
  const lastActiveTab = useRequestStore((state) => state.lastActiveTab);
  const tab: EditorTab = rememberedTab ?? lastActiveTab ?? 'Body';

  // The warning goes away by itself once the URL no longer needs it.
  const warningShown = warningRequested && copy.url.includes(BASE_URL_REFERENCE) && !hasBaseUrlValue(resolved);
  const preview = resolvedUrlPreview(copy.url, resolved, warningShown);
  const activeEnvironmentName = view.projectEnvironments.find((environment) => environment.id === view.activeProjectEnvironmentId)?.name ?? null;

  const save = useCallback(async () => {
    try {
      await RequestManager.updateRequest(request.id, request.project_id, {
        url: copy.url,
        method: copy.method,
        body: copy.body,
        body_type: copy.body_type,
        params: JSON.stringify(copy.params),
        headers: JSON.stringify(copy.headers),
        auth: JSON.stringify(copy.auth),
      });
      notify.success('Request saved');
    } catch {
      notify.error('Request could not be saved');
    }
  }, [copy, request.id, request.project_id]);

  useSaveShortcut(() => void save());

  const [sending, setSending] = useState(false);
  // Read and set synchronously, so a second press before the re-render is still ignored.
  const sendingRef = useRef(false);
  // The id of the send in flight, for Cancel.
  const exchangeRef = useRef<string | null>(null);
  const cancel = () => {
    if (exchangeRef.current !== null) void RequestManager.cancelRequest(exchangeRef.current);
  };

  // The request as edited now, as the send and the cURL command read it.
  const snapshot = () => ({
    id: request.id,
    project_id: request.project_id,
    name: request.name,
    method: copy.method,
    url: copy.url,
    params: JSON.stringify(copy.params),
    headers: JSON.stringify(copy.headers),
    body: copy.body,
    body_type: copy.body_type,
    auth: JSON.stringify(copy.auth),
  });

  const send = async () => {
    if (copy.url === '' || sendingRef.current) return;
    if (baseUrlMissing(copy.url, resolved)) {
      notify.warning("baseUrl is not defined for this project's active environment");
      return;
    }
    sendingRef.current = true;
    setSending(true);
    const exchangeId = newId();
    exchangeRef.current = exchangeId;
    try {
      await RequestManager.executeRequest(snapshot(), exchangeId);
    } catch (error) {
      // What the user sees is the stored connection-error response.
      console.error('Request failed handled in UI:', error);
    } finally {
      exchangeRef.current = null;
      sendingRef.current = false;
      setSending(false);
    }
  };

  // The URL bar's own guard shows the BaseUrlWarning before the page's send runs.
  const sendFromUrlBar = () => {
    if (copy.url === '') return;
    const missing = baseUrlMissing(copy.url, resolved);
    setWarningRequested(missing);
    if (!missing) void send();
  };

  useSendShortcut(() => void send());

  const paramCount = useMemo(() => countFilled(copy.params), [copy.params]);
  const headerCount = useMemo(() => countFilled(copy.headers), [copy.headers]);

  return (
    <div className="request-page">
      <RequestNameHeader project={project} request={request} method={copy.method} url={copy.url} onSave={() => void save()}
        onCopyCurl={() => void copyAsCurl(request.project_id, snapshot())}
      />
      <div className="url-section">
        <div className="url-bar">
          <MethodSelector method={copy.method} onChange={operations.updateMethod} />
          <UrlField
            url={copy.url}
            onChange={operations.updateUrl}
            onSend={sendFromUrlBar}
            resolved={resolved}
            onBadgeClick={(name, exists) => setForm(openingForBadge(view, name, exists))}
          />
          <button
            type="button"
            className={`button button-primary send-button${sending ? ' send-button-sending' : ''}`}
            onClick={sendFromUrlBar}
            disabled={sending}
          >
            <Send size={15} aria-hidden="true" />
            {sending ? 'Sending...' : 'Send'}
          </button>
          {sending && (
            <button type="button" className="button button-ghost cancel-send-button" onClick={cancel}>
              <X size={15} aria-hidden="true" />
              Cancel
            </button>
          )}
        </div>
        {warningShown && (
          <BaseUrlWarning
            environmentName={activeEnvironmentName}
            onSetBaseUrl={() => {
              setWarningRequested(false);
              setForm(openingForBaseUrl(view));
            }}
          />
        )}
        {preview !== null && <ResolvedUrlLine url={preview} />}
        {form && (
          <VariableForm
            key={`${form.mode}:${form.name}`}
            projectId={project.uid}
            opening={form}
            view={view}
            onClose={() => setForm(null)}
            onSaved={() => void variables.refresh()}
          />
        )}
      </div>
      <RequestTabs
        current={tab}
        paramCount={paramCount}
        headerCount={headerCount}
        onChoose={(next) => useRequestStore.getState().setActiveTabForRequest(request.id, next)}
      />
      <div className={`request-tab-content${tab === 'Body' ? ' request-tab-content-body' : ''}`} role="tabpanel">
        {tab === 'Query Params' && <ParamsTable params={copy.params} onChange={operations.updateParams} names={names} resolved={resolved} />}
        {tab === 'Headers' && <HeadersTable headers={copy.headers} onChange={operations.updateHeaders} names={names} resolved={resolved} />}
        {tab === 'Authorization' && <AuthEditor auth={copy.auth} onChange={operations.updateAuth} names={names} resolved={resolved} />}
        {tab === 'Body' && (
          <BodyEditor
            body={copy.body}
            bodyType={copy.body_type}
            updateBody={operations.updateBody}
            updateBodyType={operations.updateBodyType}
            names={names}
            resolved={resolved}
          />
        )}
      </div>
      <ResponsePanel request={request} />
    </div>
  );
}
