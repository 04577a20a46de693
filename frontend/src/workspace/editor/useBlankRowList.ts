import { useMemo } from 'react';
import { withBlankRow } from './workingCopy';

interface BlankRowList<Row> {
  // The rows with one blank row for typing a new one at the end.
  rows: Row[];
  edit: (id: string, change: (row: Row) => Partial<Row>) => void;
  remove: (id: string) => void;
}

// A key-value table's rows: every change keeps exactly one blank row at the end.
export function useBlankRowList<Row extends { id: string }>(
  given: readonly Row[],
  hasContent: (row: Row) => boolean,
  blank: () => Row,
  onChange: (rows: Row[]) => void,
): BlankRowList<Row> {
  const rows = useMemo(() => withBlankRow(given, hasContent, blank), [given, hasContent, blank]);
  const commit = (next: Row[]) => onChange(withBlankRow(next, hasContent, blank));
  return {
    rows,
    edit: (id, change) => commit(rows.map((row) => (row.id === id ? { ...row, ...change(row) } : row))),
    remove: (id) => commit(rows.filter((row) => row.id !== id)),
  };
}
