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

// The last search, for narrowing the next one.
let lastSearch: { requests: readonly RequestRecord[]; needle: string; found: readonly RequestRecord[] } | null = null;

// Blank-only text shows everything; otherwise the text, lower-cased but not trimmed, must occur
// in the stored name, the method or the URL.
export function filterRequests(requests: readonly RequestRecord[], searchText: string): readonly RequestRecord[] {
  if (searchText.trim() === '') return requests;
  const needle = searchText.toLowerCase();
  // Typing narrows the search: a text holding the previous one matches only among its matches.
  const narrows = lastSearch !== null && lastSearch.requests === requests && needle.includes(lastSearch.needle);
  const pool = narrows && lastSearch !== null ? lastSearch.found : requests;
  const found = pool.filter((request) => matches(request, needle));
  lastSearch = { requests, needle, found };
  return found;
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

// Only what hangs from the top level is reached, so orphans and parent loops stay hidden.
export function buildTreeRows(
  folders: readonly CollectionRecord[],
  requests: readonly RequestRecord[],
  expanded: Readonly<Record<string, boolean>>,
): TreeRow[] {
  const subfolders = groupBy(folders, (folder) => folder.parent_id ?? null);
  const requestsIn = groupBy(requests, (request) => request.collection_id ?? null);
  const rows: TreeRow[] = [];
  const visited = new Set<string>();

  const addFolder = (folder: CollectionRecord, depth: number) => {
    if (visited.has(folder.id)) return;
    visited.add(folder.id);
    const isExpanded = expanded[folder.id] === true;
    rows.push({ kind: 'folder', folder, depth, expanded: isExpanded });
    if (!isExpanded) return;
    for (const child of subfolders.get(folder.id) ?? []) addFolder(child, depth + 1);
    for (const request of requestsIn.get(folder.id) ?? []) rows.push({ kind: 'request', request, depth: depth + 1 });
  };

  for (const folder of subfolders.get(null) ?? []) addFolder(folder, 0);
  for (const request of requestsIn.get(null) ?? []) rows.push({ kind: 'request', request, depth: 0 });
  return rows;
}
