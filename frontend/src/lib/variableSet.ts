import { newId } from './ids';

// One row of an environment's variable set, stored as a JSON array in the `variables` column.
export interface EnvironmentVariable {
  id: string;
  key: string;
  value: string;
  enabled: number;
}

// Name to value, in the order names were first added.
export type ResolvedVariables = ReadonlyMap<string, string>;

function readValue(raw: unknown): string {
  if (typeof raw === 'string') return raw;
  if (typeof raw === 'number' || typeof raw === 'boolean') return String(raw);
  return '';
}

function readVariable(element: unknown): EnvironmentVariable | null {
  if (typeof element !== 'object' || element === null || Array.isArray(element)) return null;
  const member = element as Record<string, unknown>;
  if (typeof member.key !== 'string' || member.key === '') return null;
  return {
    id: typeof member.id === 'string' && member.id !== '' ? member.id : newId(),
    key: member.key,
    value: readValue(member.value),
    enabled: member.enabled === 0 ? 0 : 1,
  };
}

// Lenient on purpose: a set stored as garbage reads as empty rather than failing a view.
export function readVariableSet(text: unknown): EnvironmentVariable[] {
  if (typeof text !== 'string' || text === '') return [];
  let parsed: unknown;
  try {
    parsed = JSON.parse(text);
  } catch {
    return [];
  }
  if (!Array.isArray(parsed)) return [];
  const variables: EnvironmentVariable[] = [];
  for (const element of parsed) {
    const variable = readVariable(element);
    if (variable) variables.push(variable);
  }
  return variables;
}

// Members in their fixed order, nothing else.
export function writeVariableSet(variables: readonly EnvironmentVariable[]): string {
  return JSON.stringify(
    variables.map(({ id, key, value, enabled }) => ({ id, key, value, enabled })),
  );
}

// Distinct trimmed, non-empty keys in order of first appearance.
export function variableNames(variables: readonly EnvironmentVariable[]): string[] {
  const names = new Set<string>();
  for (const variable of variables) {
    const name = variable.key.trim();
    if (name !== '') names.add(name);
  }
  return [...names];
}

export function emptyVariable(key: string): EnvironmentVariable {
  return { id: newId(), key, value: '', enabled: 1 };
}

// The names in `names` that `variables` lacks, as new empty enabled rows.
export function missingVariables(
  variables: readonly EnvironmentVariable[],
  names: readonly string[],
): EnvironmentVariable[] {
  const present = new Set(variableNames(variables));
  return names.filter((name) => !present.has(name)).map(emptyVariable);
}

// Enabled global values first, then enabled project values over them; disabled rows hide nothing.
export function resolveVariables(
  globalSet: readonly EnvironmentVariable[],
  projectSet: readonly EnvironmentVariable[],
): ResolvedVariables {
  const resolved = new Map<string, string>();
  for (const variable of [...globalSet, ...projectSet]) {
    if (variable.enabled === 1) resolved.set(variable.key, variable.value);
  }
  return resolved;
}
