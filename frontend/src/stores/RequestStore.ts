import { create } from 'zustand';
import type { ResponseRecord } from '../services/host.service';

export type LoadStatus = 'loading' | 'loaded' | 'error';

export type EditorTab = 'Query Params' | 'Headers' | 'Authorization' | 'Body';

export type BodyType = 'none' | 'json' | 'form-data' | 'x-www-form-urlencoded' | 'raw';

// One request; which fields are present depends on how far it was loaded.
export interface RequestRecord {
  id: string;
  project_id: string;
  collection_id: string | null;
  name: string;
  method: string;
  url: string;
  created_at?: string;
  // After the details load.
  body_type?: string | null;
  body?: string | null;
  params?: string;
  headers?: string;
  auth?: string | null;
  // After the stored response load.
  response?: ResponseRecord | null;
  // Memory only: edits not yet written.
  is_dirty?: boolean;
}

export type RequestFields = Partial<Omit<RequestRecord, 'id' | 'project_id'>>;

export interface CollectionRecord {
  id: string;
  project_id: string;
  parent_id: string | null;
  name: string;
  created_at?: string;
}

export interface SavedResponseRecord {
  id: string;
  request_id: string;
  name: string;
  status: number;
  status_text: string;
  headers: string;
  body: string | null;
  time_ms: number;
  body_encoding: 'text' | 'base64';
  content_type: string;
  size_bytes: number | null;
  response_url: string;
  created_at?: string;
}

type ByKey<T> = Readonly<Record<string, T>>;

export interface RequestStoreState {
  requestsByProject: ByKey<readonly RequestRecord[]>;
  collectionsByProject: ByKey<readonly CollectionRecord[]>;
  activeRequestIdByProject: ByKey<string | null>;
  savedResponsesByRequest: ByKey<readonly SavedResponseRecord[]>;
  activeTabByRequest: ByKey<EditorTab>;
  lastActiveTab: EditorTab;
  projectLoadStatus: ByKey<LoadStatus>;
  requestDetailStatus: ByKey<LoadStatus>;
  requestResponseStatus: ByKey<LoadStatus>;

  setActiveRequest: (projectId: string, requestId: string | null) => void;
  setActiveTabForRequest: (requestId: string, tab: EditorTab) => void;
  setRequests: (projectId: string, fetched: readonly RequestRecord[]) => void;
  setCollections: (projectId: string, fetched: readonly CollectionRecord[]) => void;
  setProjectLoadStatus: (projectId: string, status: LoadStatus) => void;
  setRequestDetailStatus: (requestId: string, status: LoadStatus) => void;
  setRequestResponseStatus: (requestId: string, status: LoadStatus) => void;
  addRequest: (record: RequestRecord) => void;
  addCollection: (record: CollectionRecord) => void;
  updateRequest: (requestId: string, projectId: string, fields: RequestFields) => void;
  setSavedResponses: (requestId: string, fetched: readonly SavedResponseRecord[]) => void;
  addSavedResponse: (record: SavedResponseRecord) => void;
  removeSavedResponse: (requestId: string, savedResponseId: string) => void;
  removeRequest: (projectId: string, requestId: string) => void;
}

interface Keyed {
  id: string;
}

// Fetched rows first, in fetched order, each overlaid with the in-memory record of the same id;
// then the in-memory records the fetch did not return, in their previous order.
export function mergeFetched<T extends Keyed>(inMemory: readonly T[], fetched: readonly T[]): T[] {
  // A project's first load: nothing to overlay, and ten thousand rows are not worth indexing.
  if (inMemory.length === 0) return fetched.slice();
  const held = new Map(inMemory.map((record) => [record.id, record]));
  const fetchedIds = new Set(fetched.map((row) => row.id));
  const merged = fetched.map((row) => {
    const record = held.get(row.id);
    return record ? { ...row, ...record } : row;
  });
  return [...merged, ...inMemory.filter((record) => !fetchedIds.has(record.id))];
}

function withEntry<T>(map: ByKey<T>, key: string, value: T): ByKey<T> {
  return { ...map, [key]: value };
}

function withoutEntry<T>(map: ByKey<T>, key: string): ByKey<T> {
  if (!Object.hasOwn(map, key)) return map;
  const { [key]: _removed, ...rest } = map;
  return rest;
}

export const useRequestStore = create<RequestStoreState>()((set) => ({
  requestsByProject: {},
  collectionsByProject: {},
  activeRequestIdByProject: {},
  savedResponsesByRequest: {},
  activeTabByRequest: {},
  lastActiveTab: 'Body',
  projectLoadStatus: {},
  requestDetailStatus: {},
  requestResponseStatus: {},

  setActiveRequest: (projectId, requestId) =>
    set((state) => ({
      activeRequestIdByProject: withEntry(state.activeRequestIdByProject, projectId, requestId),
    })),
  setActiveTabForRequest: (requestId, tab) =>
    set((state) => ({
      activeTabByRequest: withEntry(state.activeTabByRequest, requestId, tab),
      lastActiveTab: tab,
    })),
  setRequests: (projectId, fetched) =>
    set((state) => ({
      requestsByProject: withEntry(
        state.requestsByProject,
        projectId,
        mergeFetched(state.requestsByProject[projectId] ?? [], fetched),
      ),
    })),
  setCollections: (projectId, fetched) =>
    set((state) => ({
      collectionsByProject: withEntry(
        state.collectionsByProject,
        projectId,
        mergeFetched(state.collectionsByProject[projectId] ?? [], fetched),
      ),
    })),
  setProjectLoadStatus: (projectId, status) =>
    set((state) => ({ projectLoadStatus: withEntry(state.projectLoadStatus, projectId, status) })),
  setRequestDetailStatus: (requestId, status) =>
    set((state) => ({ requestDetailStatus: withEntry(state.requestDetailStatus, requestId, status) })),
  setRequestResponseStatus: (requestId, status) =>
    set((state) => ({ requestResponseStatus: withEntry(state.requestResponseStatus, requestId, status) })),
  addRequest: (record) =>
    set((state) => ({
      requestsByProject: withEntry(state.requestsByProject, record.project_id, [
        record,
        ...(state.requestsByProject[record.project_id] ?? []),
      ]),
      requestDetailStatus: withEntry(state.requestDetailStatus, record.id, 'loaded'),
      requestResponseStatus: withEntry(state.requestResponseStatus, record.id, 'loaded'),
    })),
  addCollection: (record) =>
    set((state) => ({
      collectionsByProject: withEntry(state.collectionsByProject, record.project_id, [
        ...(state.collectionsByProject[record.project_id] ?? []),
        record,
      ]),
    })),
  updateRequest: (requestId, projectId, fields) =>
    set((state) => {
      const list = state.requestsByProject[projectId];
      if (!list?.some((record) => record.id === requestId)) return {};
      const next: Partial<RequestStoreState> = {
        requestsByProject: withEntry(
          state.requestsByProject,
          projectId,
          list.map((record) => (record.id === requestId ? { ...record, ...fields } : record)),
        ),
      };
      if (fields.response !== undefined) {
        next.requestResponseStatus = withEntry(state.requestResponseStatus, requestId, 'loaded');
      }
      return next;
    }),
  setSavedResponses: (requestId, fetched) =>
    set((state) => {
      const fetchedIds = new Set(fetched.map((row) => row.id));
      const kept = (state.savedResponsesByRequest[requestId] ?? []).filter((entry) => !fetchedIds.has(entry.id));
      return {
        savedResponsesByRequest: withEntry(state.savedResponsesByRequest, requestId, [...kept, ...fetched]),
      };
    }),
  addSavedResponse: (record) =>
    set((state) => ({
      savedResponsesByRequest: withEntry(state.savedResponsesByRequest, record.request_id, [
        record,
        ...(state.savedResponsesByRequest[record.request_id] ?? []),
      ]),
    })),
  removeSavedResponse: (requestId, savedResponseId) =>
    set((state) => ({
      savedResponsesByRequest: withEntry(
        state.savedResponsesByRequest,
        requestId,
        (state.savedResponsesByRequest[requestId] ?? []).filter((entry) => entry.id !== savedResponseId),
      ),
    })),
  removeRequest: (projectId, requestId) =>
    set((state) => ({
      requestsByProject: withEntry(
        state.requestsByProject,
        projectId,
        (state.requestsByProject[projectId] ?? []).filter((record) => record.id !== requestId),
      ),
      activeRequestIdByProject:
        state.activeRequestIdByProject[projectId] === requestId
          ? withEntry(state.activeRequestIdByProject, projectId, null)
          : state.activeRequestIdByProject,
      activeTabByRequest: withoutEntry(state.activeTabByRequest, requestId),
      requestDetailStatus: withoutEntry(state.requestDetailStatus, requestId),
      requestResponseStatus: withoutEntry(state.requestResponseStatus, requestId),
    })),
}));
