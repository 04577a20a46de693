import { newId } from '../lib/ids';
import { afterPaint } from '../lib/afterPaint';
import { logFailure } from '../lib/logFailure';
import { EnvironmentManager } from './EnvironmentManager';
import {
  cancelHttpRequest,
  isConnectionError,
  makeHttpRequest,
  type ConnectionErrorResponse,
  type ExchangeOptions,
  type HttpResponse,
  type ResponseRecord,
} from './host.service';
import { useSettingsStore } from '../stores/SettingsStore';
import { useConsoleStore } from '../stores/console.store';
import {
  useRequestStore,
  type CollectionRecord,
  type RequestFields,
  type RequestRecord,
  type SavedResponseRecord,
} from '../stores/RequestStore';
import type { ParsedCurlRequest } from '../workspace/curl/ParsedCurlRequest';
import { assembleRequest, type SendSnapshot } from '../workspace/send/assembleRequest';
import { RequestService, type RequestChanges } from './request.service';

const service = () => RequestService.getInstance();
const store = () => useRequestStore.getState();

function isInProject(projectId: string, requestId: string): boolean {
  return (store().requestsByProject[projectId] ?? []).some((record) => record.id === requestId);
}

// The store keeps row lists and auth as JSON text, whichever form the caller wrote.
function asStoredFields(changes: RequestChanges): RequestFields {
  const fields: RequestFields = {};
  for (const [key, value] of Object.entries(changes) as [keyof RequestChanges, unknown][]) {
    if (value === undefined) continue;
    const asText = (key === 'params' || key === 'headers' || key === 'auth') && value !== null && typeof value !== 'string';
    Object.assign(fields, { [key]: asText ? JSON.stringify(value) : value });
  }
  return fields;
}

// A rename or a move leaves the unsaved mark as it was.
function onlyNameOrFolder(changes: RequestChanges): boolean {
  return Object.entries(changes).every(
    ([key, value]) => value === undefined || key === 'name' || key === 'collection_id',
  );
}

function getRequests(projectId: string): Promise<RequestRecord[]> {
  return logFailure('Failed to get requests:', async () => {
    const rows = await (await service()).getRequests(projectId);
    store().setRequests(projectId, rows);
    return rows;
  });
}

function getCollections(projectId: string): Promise<CollectionRecord[]> {
  return logFailure('Failed to get collections:', async () => {
    const rows = await (await service()).getCollections(projectId);
    store().setCollections(projectId, rows);
    return rows;
  });
}

// Folders and requests together; skipped while a load of the same project runs.
async function loadProjectList(projectId: string): Promise<void> {
  if (store().projectLoadStatus[projectId] === 'loading') return;
  store().setProjectLoadStatus(projectId, 'loading');
  try {
    await Promise.all([getCollections(projectId), getRequests(projectId)]);
    store().setProjectLoadStatus(projectId, 'loaded');
  } catch (error) {
    console.error('Failed to load request list:', error);
    store().setProjectLoadStatus(projectId, 'error');
  }
}

// Never raises: the outcome is the request's detail status.
async function loadRequestDetails(projectId: string, requestId: string): Promise<void> {
  const status = store().requestDetailStatus[requestId];
  if (status === 'loading' || status === 'loaded') return;
  store().setRequestDetailStatus(requestId, 'loading');
  try {
    const details = await (await service()).getRequestDetails(requestId);
    if (details === null) throw new Error('Request not found');
    if (!isInProject(projectId, requestId)) return;
    store().updateRequest(requestId, projectId, {
      body_type: details.body_type,
      body: details.body,
      params: details.params,
      headers: details.headers,
      auth: details.auth,
    });
    store().setRequestDetailStatus(requestId, 'loaded');
  } catch (error) {
    console.error('Failed to load request details:', error);
    store().setRequestDetailStatus(requestId, 'error');
  }
}

// Never raises. A response that a send stored meanwhile wins over the one read here.
async function loadStoredResponse(projectId: string, requestId: string): Promise<void> {
  const status = store().requestResponseStatus[requestId];
  if (status === 'loading' || status === 'loaded') return;
  store().setRequestResponseStatus(requestId, 'loading');
  try {
    const response = await (await service()).getStoredResponse(requestId);
    if (store().requestResponseStatus[requestId] !== 'loading' || !isInProject(projectId, requestId)) return;
    store().updateRequest(requestId, projectId, { response });
  } catch (error) {
    console.error('Failed to load stored response:', error);
    store().setRequestResponseStatus(requestId, 'error');
  }
}

function createDraftRequest(projectId: string, folderId?: string | null): Promise<RequestRecord> {
  return logFailure('Failed to create draft request:', async () => {
    const record: RequestRecord = {
      id: newId(),
      project_id: projectId,
      name: '',
      method: 'GET',
      url: '{{baseUrl}}/',
      collection_id: folderId ?? null,
      is_dirty: true,
    };
    await (await service()).createRequest(record);
    store().addRequest(record);
    store().setActiveRequest(projectId, record.id);
    return record;
  });
}

// Form rows get an id in front of their own keys, as the body editor's rows have.
function withRowIds(body: string, bodyType: string): string {
  if (body === '' || (bodyType !== 'form-data' && bodyType !== 'x-www-form-urlencoded')) return body;
  let rows: unknown;
  try {
    rows = JSON.parse(body);
  } catch {
    return body;
  }
  if (!Array.isArray(rows)) return body;
  return JSON.stringify(rows.map((row: unknown) => ({ id: newId(), ...(row as object) })));
}

function createRequestFromCurl(projectId: string, parsed: ParsedCurlRequest, folderId?: string | null): Promise<RequestRecord> {
  return logFailure('Failed to import cURL request:', async () => {
    const id = newId();
    const headers = parsed.headers.map(({ key, value }) => ({ id: newId(), request_id: id, key, value, is_active: 1 }));
    const params = parsed.params.map(({ key, value }) => ({
      id: newId(),
      request_id: id,
      key,
      value,
      description: '',
      is_active: 1,
    }));
    const record: RequestRecord = {
      id,
      project_id: projectId,
      collection_id: folderId ?? null,
      name: '',
      method: parsed.method,
      url: parsed.url,
      headers: JSON.stringify(headers),
      params: JSON.stringify(params),
      auth: JSON.stringify(parsed.auth),
      body: withRowIds(parsed.body, parsed.bodyType),
      body_type: parsed.bodyType,
      is_dirty: false,
    };
    const requests = await service();
    try {
      await requests.createRequestWithChanges(record, { headers, params, auth: parsed.auth });
    } catch (error) {
      // The write is one transaction; the delete also clears what an interrupted one may have left.
      await requests.deleteRequest(id).catch(() => undefined);
      throw error;
    }
    store().addRequest(record);
    store().setActiveRequest(projectId, id);
    return record;
  });
}

function createCollection(projectId: string, name: string, parentId?: string | null): Promise<CollectionRecord> {
  return logFailure('Failed to create collection:', async () => {
    const record: CollectionRecord = { id: newId(), project_id: projectId, name, parent_id: parentId ?? null };
    await (await service()).createCollection(record);
    store().addCollection(record);
    return record;
  });
}

// responseExchangeId: the response in changes is the host's answer to that exchange, stored
// from the host's copy.
function updateRequest(requestId: string, projectId: string, changes: RequestChanges, responseExchangeId?: string): Promise<void> {
  return logFailure('Failed to update request:', async () => {
    await (await service()).updateRequest(requestId, changes, responseExchangeId);
    const fields = asStoredFields(changes);
    store().updateRequest(requestId, projectId, onlyNameOrFolder(changes) ? fields : { ...fields, is_dirty: false });
  });
}

function deleteRequest(requestId: string, projectId: string): Promise<void> {
  return logFailure('Failed to delete request:', async () => {
    await (await service()).deleteRequest(requestId);
    store().removeRequest(projectId, requestId);
  });
}

function getSavedResponses(requestId: string): Promise<SavedResponseRecord[]> {
  return logFailure('Failed to get saved responses:', async () => {
    const rows = await (await service()).getSavedResponses(requestId);
    store().setSavedResponses(requestId, rows);
    return rows;
  });
}

// A connection-error response has no encoding, type, address or size of its own; it is kept as
// text with those left empty.
function saveCurrentResponse(requestId: string, name: string, response: ResponseRecord): Promise<SavedResponseRecord> {
  return logFailure('Failed to save response:', async () => {
    const received = isConnectionError(response) ? null : response;
    const record: SavedResponseRecord = {
      id: newId(),
      request_id: requestId,
      name,
      status: response.status,
      status_text: response.status_text,
      headers: JSON.stringify(response.headers ?? {}),
      body: response.body,
      body_encoding: received?.body_encoding ?? 'text',
      content_type: received?.content_type ?? '',
      response_url: received?.response_url ?? '',
      size_bytes: received?.size_bytes ?? null,
      time_ms: response.time_ms,
    };
    await (await service()).saveResponse(record);
    store().addSavedResponse(record);
    return record;
  });
}

function deleteSavedResponse(requestId: string, savedResponseId: string): Promise<void> {
  return logFailure('Failed to delete saved response:', async () => {
    await (await service()).deleteSavedResponse(savedResponseId);
    store().removeSavedResponse(requestId, savedResponseId);
  });
}

// The open request with the editor's working copy laid over it.
export interface RequestSnapshot extends SendSnapshot {
  id: string;
  project_id: string;
  name?: string | null;
  params?: RequestChanges['params'];
  headers?: RequestChanges['headers'];
  auth?: RequestChanges['auth'];
}

function errorText(error: unknown): string {
  if (typeof error === 'string') return error;
  if (error instanceof Error) return error.message;
  return String(error);
}

function responseRecord(result: HttpResponse): HttpResponse {
  return {
    status: result.status,
    status_text: result.status_text,
    headers: result.headers ?? {},
    body: result.body,
    body_encoding: result.body_encoding,
    content_type: result.content_type,
    response_url: result.response_url,
    size_bytes: result.size_bytes,
    time_ms: result.time_ms,
  };
}

function isHtmlResponse(headers: Readonly<Record<string, string>>): boolean {
  const name = Object.keys(headers).find((key) => key.toLowerCase() === 'content-type');
  return name !== undefined && headers[name].includes('text/html');
}

// What a send saves: the fields of the snapshot as written, variables unresolved, plus the response.
function sentChanges(snapshot: RequestSnapshot, response: ResponseRecord): RequestChanges {
  return {
    url: snapshot.url,
    method: snapshot.method,
    response,
    body_type: snapshot.body_type ?? undefined,
    body: snapshot.body ?? undefined,
    params: snapshot.params,
    headers: snapshot.headers,
    auth: snapshot.auth,
  };
}

function rememberResponse(snapshot: RequestSnapshot, response: ResponseRecord): void {
  store().updateRequest(snapshot.id, snapshot.project_id, asStoredFields(sentChanges(snapshot, response)));
}

// The longest time limit the host accepts, in milliseconds.
const LONGEST_TIMEOUT_MS = 2147483647;

// The network preferences as they stand when the send starts. A stored limit the host cannot
// take (zero, say, written by hand) leaves its default in place rather than failing the send.
function exchangeOptions(exchangeId: string): ExchangeOptions {
  const { request_timeout, ssl_verification, follow_redirects } = useSettingsStore.getState().settings;
  const usable = Number.isInteger(request_timeout) && request_timeout >= 1 && request_timeout <= LONGEST_TIMEOUT_MS;
  return {
    ...(usable ? { timeoutMs: request_timeout } : {}),
    verifyTls: ssl_verification,
    followRedirects: follow_redirects,
    exchangeId,
  };
}

// The host holds the last few answers only; if this one is gone by the time of the write, the
// response travels with the write after all.
async function saveSent(snapshot: RequestSnapshot, response: ResponseRecord, exchangeId: string): Promise<void> {
  try {
    await updateRequest(snapshot.id, snapshot.project_id, sentChanges(snapshot, response), exchangeId);
  } catch (error) {
    if (!errorText(error).startsWith('DBBatch: no response kept for exchange')) throw error;
    await updateRequest(snapshot.id, snapshot.project_id, sentChanges(snapshot, response));
  }
}

async function exchange(snapshot: RequestSnapshot, exchangeId: string): Promise<HttpResponse> {
  await EnvironmentManager.forceRefreshForProject(snapshot.project_id);
  const resolved = EnvironmentManager.getResolvedVariables(snapshot.project_id);
  const outgoing = assembleRequest(snapshot, resolved);
  const response = responseRecord(
    await makeHttpRequest(
      outgoing.method,
      outgoing.url,
      outgoing.headers,
      outgoing.body,
      outgoing.bodyType,
      exchangeOptions(exchangeId),
    ),
  );
  rememberResponse(snapshot, response);
  useConsoleStore.getState().push({
    requestName: snapshot.name ?? '',
    method: snapshot.method,
    url: outgoing.url,
    timestamp: Date.now(),
    status: response.status,
    statusText: response.status_text,
    time_ms: response.time_ms,
    responseBody: response.body_encoding === 'base64' ? '' : response.body,
    responseHeaders: response.headers,
    isHtml: isHtmlResponse(response.headers),
  });
  // The response is drawn before the write begins.
  await afterPaint();
  await saveSent(snapshot, response, exchangeId);
  return response;
}

// Sends the request and saves it with its response; any failure, the final write included,
// ends as a connection-error response stored, pushed to the history and saved the same way.
// exchangeId names the send for cancelRequest.
async function executeRequest(snapshot: RequestSnapshot, exchangeId?: string): Promise<HttpResponse> {
  try {
    return await exchange(snapshot, exchangeId ?? newId());
  } catch (error) {
    console.error('Failed to execute request:', error);
    const response: ConnectionErrorResponse = {
      status: 0,
      status_text: 'Connection Error',
      headers: {},
      body: errorText(error),
      time_ms: 0,
    };
    rememberResponse(snapshot, response);
    useConsoleStore.getState().push({
      requestName: snapshot.name ?? '',
      method: snapshot.method,
      url: snapshot.url,
      timestamp: Date.now(),
      status: 0,
      statusText: response.status_text,
      time_ms: 0,
      responseBody: response.body,
      responseHeaders: {},
      isHtml: false,
    });
    await updateRequest(snapshot.id, snapshot.project_id, sentChanges(snapshot, response));
    throw response;
  }
}

// The send with this id ends at once as a failed send with the error "request cancelled".
function cancelRequest(exchangeId: string): Promise<void> {
  return logFailure('Failed to cancel request:', () => cancelHttpRequest(exchangeId));
}

export const RequestManager = {
  executeRequest,
  cancelRequest,
  getRequests,
  getCollections,
  loadProjectList,
  loadRequestDetails,
  loadStoredResponse,
  createDraftRequest,
  createRequestFromCurl,
  createCollection,
  updateRequest,
  deleteRequest,
  getSavedResponses,
  saveCurrentResponse,
  deleteSavedResponse,
};
