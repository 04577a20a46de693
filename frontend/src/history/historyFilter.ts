import type { HistoryEntry } from '../stores/console.store';

// Entries whose name, method, URL or status contains the trimmed search text, in any case.
export function filterHistory(entries: readonly HistoryEntry[], search: string): readonly HistoryEntry[] {
  const needle = search.trim().toLowerCase();
  if (needle === '') return entries;
  return entries.filter((entry) =>
    [entry.requestName, entry.method, entry.url, String(entry.status)].some((field) =>
      field.toLowerCase().includes(needle),
    ),
  );
}

export type StatusTone = 'success' | 'error' | 'warning';

// 2xx green, 400 and above red, everything else (a failed send's 0, 1xx, 3xx) amber.
export function statusTone(status: number): StatusTone {
  if (status >= 200 && status <= 299) return 'success';
  if (status >= 400) return 'error';
  return 'warning';
}
