import { newId } from '../../lib/ids';

export type FormRowType = 'text' | 'file';

// One row of a form-data or x-www-form-urlencoded body; `type` only for form-data.
export interface FormRow {
  id: string;
  key: string;
  value: string;
  type?: FormRowType;
  is_active: number;
}

export function newFormRow(withType: boolean): FormRow {
  return withType ? { id: newId(), key: '', value: '', type: 'text', is_active: 1 } : { id: newId(), key: '', value: '', is_active: 1 };
}

export function rowHasContent(row: FormRow): boolean {
  return row.key !== '' || row.value !== '';
}

function text(raw: unknown): string {
  return typeof raw === 'string' ? raw : raw === undefined || raw === null ? '' : String(raw);
}

function readRow(element: unknown, withType: boolean): FormRow {
  const item = typeof element === 'object' && element !== null ? (element as Record<string, unknown>) : {};
  const row: FormRow = {
    id: typeof item.id === 'string' && item.id !== '' ? item.id : newId(),
    key: text(item.key),
    value: text(item.value),
    is_active: item.is_active === 0 ? 0 : 1,
  };
  if (withType) row.type = item.type === 'file' ? 'file' : 'text';
  return row;
}

// Ends with exactly one blank row to type into.
export function withTrailingBlank(rows: readonly FormRow[], withType: boolean): FormRow[] {
  const last = rows[rows.length - 1];
  return !last || rowHasContent(last) ? [...rows, newFormRow(withType)] : [...rows];
}

export function readFormRows(body: string | null | undefined, withType: boolean): FormRow[] {
  let parsed: unknown = null;
  if (body) {
    try {
      parsed = JSON.parse(body);
    } catch {
      parsed = null;
    }
  }
  if (!Array.isArray(parsed) || parsed.length === 0) return [newFormRow(withType)];
  return withTrailingBlank(
    parsed.map((element) => readRow(element, withType)),
    withType,
  );
}

// The stored body: rows that have a key or a value, in table order.
export function writeFormRows(rows: readonly FormRow[]): string {
  return JSON.stringify(
    rows
      .filter(rowHasContent)
      .map((row) =>
        row.type === undefined
          ? { id: row.id, key: row.key, value: row.value, is_active: row.is_active }
          : { id: row.id, key: row.key, value: row.value, type: row.type, is_active: row.is_active },
      ),
  );
}

export function fileNameOf(path: string): string {
  return path.slice(Math.max(path.lastIndexOf('/'), path.lastIndexOf('\\')) + 1);
}

// Body text for the JSON type: the same value printed with 4 spaces, or null when it does not parse.
export function reindentJson(body: string): string | null {
  try {
    return JSON.stringify(JSON.parse(body), null, 4);
  } catch {
    return null;
  }
}
