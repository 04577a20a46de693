// The sidebar's tree: folders in folder order, their requests in store order, flattened into
// rows so that only the rows in view need to be drawn.
import type { CollectionRecord, RequestRecord } from '../../stores/RequestStore';

export type TreeRow =
  | { kind: 'folder'; folder: CollectionRecord; depth: number; expanded: boolean }
  | { kind: 'request'; request: RequestRecord; depth: number };

// Records are replaced, never changed, so each one's lower-cased fields are worked out once,
// joined by a character that cannot be typed into the search field.
const FIELD_SEPARATOR = '\u0000';
const searchTextOf = new WeakMap<RequestRecord, string>();

function lowerCasedFields(request: RequestRecord): string {
  let text = searchTextOf.get(request);
  if (text === undefined) {
    text = [request.name ?? '', request.method ?? '', request.url ?? ''].join(FIELD_SEPARATOR).toLowerCase();
    searchTextOf.set(request, text);
  }
  return text;
}

function matches(request: RequestRecord, needle: string): boolean {
  const text = lowerCasedFields(request);
  if (!needle.includes(FIELD_SEPARATOR)) return text.includes(needle);
  return text.split(FIELD_SEPARATOR).some((field) => field.includes(needle));
}

// The last search per request list, for narrowing the next one.
const lastSearchOf = new WeakMap<readonly RequestRecord[], { needle: string; found: readonly RequestRecord[] }>();

// Blank-only text shows everything; otherwise the text, lower-cased but not trimmed, must occur
// in the stored name, the method or the URL.
export function filterRequests(requests: readonly RequestRecord[], searchText: string): readonly RequestRecord[] {
  if (searchText.trim() === '') return requests;
  const needle = searchText.toLowerCase();
  // Typing narrows the search: a text holding the previous one matches only among its matches.
  const last = lastSearchOf.get(requests);
  if (last?.needle === needle) return last.found;
  const pool = last !== undefined && needle.includes(last.needle) ? last.found : requests;
  const found = pool.filter((request) => matches(request, needle));
  lastSearchOf.set(requests, { needle, found });
  return found;
}

// Folders by parent and requests by folder, each in list order. Built once per change of the
// lists, so that a keystroke or a toggled folder only walks what is shown.
export interface RequestTreeIndex {
  subfolders: ReadonlyMap<string | null, readonly CollectionRecord[]>;
  requestsIn: ReadonlyMap<string | null, readonly RequestRecord[]>;
}

function groupBy<T>(items: readonly T[], keyOf: (item: T) => string | null): Map<string | null, T[]> {
  const groups = new Map<string | null, T[]>();
  for (const item of items) {
    const key = keyOf(item);
    const group = groups.get(key);
    if (group) group.push(item);
    else groups.set(key, [item]);
  }
  return groups;
}

export function indexTree(folders: readonly CollectionRecord[], requests: readonly RequestRecord[]): RequestTreeIndex {
  return {
    subfolders: groupBy(folders, (folder) => folder.parent_id ?? null),
    requestsIn: groupBy(requests, (request) => request.collection_id ?? null),
  };
}

const NONE: readonly never[] = [];

// Only what hangs from the top level is reached, so orphans and parent loops stay hidden. The
// search filters only the requests of the folders that are open.
export function buildTreeRows(
  tree: RequestTreeIndex,
  expanded: Readonly<Record<string, boolean>>,
  searchText: string,
): TreeRow[] {
  const rows: TreeRow[] = [];
  const visited = new Set<string>();
  const requestsIn = (folderId: string | null) => filterRequests(tree.requestsIn.get(folderId) ?? NONE, searchText);

  const addFolder = (folder: CollectionRecord, depth: number) => {
    if (visited.has(folder.id)) return;
    visited.add(folder.id);
    const isExpanded = expanded[folder.id] === true;
    rows.push({ kind: 'folder', folder, depth, expanded: isExpanded });
    if (!isExpanded) return;
    for (const child of tree.subfolders.get(folder.id) ?? NONE) addFolder(child, depth + 1);
    for (const request of requestsIn(folder.id)) rows.push({ kind: 'request', request, depth: depth + 1 });
  };

  for (const folder of tree.subfolders.get(null) ?? NONE) addFolder(folder, 0);
  for (const request of requestsIn(null)) rows.push({ kind: 'request', request, depth: 0 });
  return rows;
}
