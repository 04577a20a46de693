import { useRequestStore, type RequestRecord, type SavedResponseRecord } from './RequestStore';

const store = () => useRequestStore.getState();

const request = (id: string, fields: Partial<RequestRecord> = {}): RequestRecord => ({
  id,
  project_id: 'p',
  collection_id: null,
  name: id,
  method: 'GET',
  url: '',
  ...fields,
});

const saved = (id: string): SavedResponseRecord => ({
  id,
  request_id: 'r',
  name: id,
  status: 200,
  status_text: 'OK',
  headers: '{}',
  body: '',
  time_ms: 1,
  body_encoding: 'text',
  content_type: '',
  size_bytes: 0,
  response_url: '',
});

beforeEach(() => {
  useRequestStore.setState(useRequestStore.getInitialState(), true);
});

describe('RequestStore', () => {
  it('merges fetched requests: fetched order first with memory winning, then memory-only records', () => {
    store().setRequests('p', [request('a'), request('b'), request('c')]);
    store().updateRequest('b', 'p', { name: 'edited', is_dirty: true });
    store().addRequest(request('new'));
    store().setRequests('p', [request('c', { name: 'C from db' }), request('b', { name: 'B from db', url: 'u' })]);
    expect(store().requestsByProject.p!.map((r) => [r.id, r.name])).toEqual([
      ['c', 'c'],
      ['b', 'edited'],
      ['new', 'new'],
      ['a', 'a'],
    ]);
  });

  it('lists fetched saved responses after the in-memory ones they do not hold', () => {
    store().addSavedResponse(saved('x'));
    store().addSavedResponse(saved('y'));
    store().setSavedResponses('r', [saved('x'), saved('z')]);
    expect(store().savedResponsesByRequest.r!.map((s) => s.id)).toEqual(['y', 'x', 'z']);
    store().removeSavedResponse('absent', 'x');
    expect(store().savedResponsesByRequest.absent).toEqual([]);
  });

  it('marks the response loaded when an update carries one, null included, and ignores unknown ids', () => {
    store().setRequests('p', [request('a')]);
    const before = store().requestsByProject;
    store().updateRequest('missing', 'p', { name: 'x' });
    expect(store().requestsByProject).toBe(before);
    store().updateRequest('a', 'p', { name: 'renamed' });
    expect(store().requestResponseStatus.a).toBeUndefined();
    store().updateRequest('a', 'p', { response: null });
    expect(store().requestResponseStatus.a).toBe('loaded');
    expect(before.p![0]!.name).toBe('a');
  });

  it('removes a request with its selection, tab and load states, keeping its saved responses', () => {
    store().addRequest(request('a'));
    store().addRequest(request('b'));
    store().setActiveRequest('p', 'a');
    store().setActiveTabForRequest('a', 'Headers');
    store().addSavedResponse({ ...saved('s'), request_id: 'a' });
    store().removeRequest('p', 'b');
    expect(store().activeRequestIdByProject.p).toBe('a');
    store().removeRequest('p', 'a');
    expect(store().activeRequestIdByProject.p).toBeNull();
    expect(store().activeTabByRequest).toEqual({});
    expect(store().requestDetailStatus).toEqual({});
    expect(store().requestResponseStatus).toEqual({});
    expect(store().lastActiveTab).toBe('Headers');
    expect(store().savedResponsesByRequest.a).toHaveLength(1);
  });
});
