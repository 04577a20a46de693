import { newId } from '../lib/ids';
import type { EnvironmentVariable } from '../lib/variableSet';

// The editable table keeps rows without a key (the user is still typing them) and always
// offers an empty row at the end once the last one holds something.
export function emptyRow(): EnvironmentVariable {
  return { id: newId(), key: '', value: '', enabled: 1 };
}

function text(raw: unknown): string {
  return typeof raw === 'string' ? raw : '';
}

function withTrailingRow(rows: EnvironmentVariable[]): EnvironmentVariable[] {
  const last = rows[rows.length - 1];
  return last && (last.key !== '' || last.value !== '') ? [...rows, emptyRow()] : rows;
}

export function readTableRows(variables: string | null | undefined): EnvironmentVariable[] {
  let parsed: unknown = null;
  try {
    parsed = variables ? JSON.parse(variables) : null;
  } catch {
    parsed = null;
  }
  if (!Array.isArray(parsed) || parsed.length === 0) return [emptyRow()];
  const rows = parsed.map((element: unknown): EnvironmentVariable => {
    const member = typeof element === 'object' && element !== null ? (element as Record<string, unknown>) : {};
    return {
      id: typeof member.id === 'string' && member.id !== '' ? member.id : newId(),
      key: text(member.key),
      value: text(member.value),
      enabled: member.enabled === 0 ? 0 : 1,
    };
  });
  return withTrailingRow(rows);
}

export function editRow(
  rows: readonly EnvironmentVariable[],
  index: number,
  change: Partial<Pick<EnvironmentVariable, 'key' | 'value' | 'enabled'>>,
): EnvironmentVariable[] {
  return withTrailingRow(rows.map((row, at) => (at === index ? { ...row, ...change } : row)));
}

export function removeRow(rows: readonly EnvironmentVariable[], index: number): EnvironmentVariable[] {
  if (rows.length <= 1) return [emptyRow()];
  return rows.filter((_, at) => at !== index);
}

// What "Save Variables" stores: keyed rows only, keys trimmed.
export function rowsToSave(rows: readonly EnvironmentVariable[]): EnvironmentVariable[] {
  return rows
    .filter((row) => row.key.trim() !== '')
    .map((row) => ({ id: row.id, key: row.key.trim(), value: row.value ?? '', enabled: row.enabled === 0 ? 0 : 1 }));
}

// The enabled rows with a key that is not blank.
export function activeVariables(variables: string | null | undefined): EnvironmentVariable[] {
  return readTableRows(variables).filter((row) => row.enabled === 1 && row.key.trim() !== '');
}

export type SourceScope = 'Project (overrides Global)' | 'Project' | 'Global' | 'Unknown';

export function sourceScope(name: string, projectKeys: ReadonlySet<string>, globalKeys: ReadonlySet<string>): SourceScope {
  const inProject = projectKeys.has(name);
  const inGlobal = globalKeys.has(name);
  if (inProject && inGlobal) return 'Project (overrides Global)';
  if (inProject) return 'Project';
  if (inGlobal) return 'Global';
  return 'Unknown';
}
