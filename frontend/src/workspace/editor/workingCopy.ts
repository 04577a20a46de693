import { newId } from '../../lib/ids';
import type { RequestRecord } from '../../stores/RequestStore';

export interface ParamRow {
  id: string;
  request_id: string;
  key: string;
  value: string;
  description?: string | null;
  is_active: number;
}

export interface HeaderRow {
  id: string;
  request_id: string;
  key: string;
  value: string;
  is_active: number;
}

export type AuthType = 'none' | 'bearer' | 'basic' | 'apikey';

export type AuthData = Readonly<Record<string, string>>;

export interface AuthConfig {
  id?: string;
  auth_type: AuthType;
  auth_data?: AuthData | unknown;
}

export interface WorkingCopy {
  method: string;
  url: string;
  body: string;
  body_type: string;
  params: ParamRow[];
  headers: HeaderRow[];
  auth: AuthConfig;
}

function parsedJson(value: unknown): unknown {
  if (typeof value !== 'string') return value;
  try {
    return JSON.parse(value);
  } catch {
    return null;
  }
}

function readList<T>(value: unknown): T[] {
  const parsed = parsedJson(value);
  return Array.isArray(parsed) ? (parsed as T[]) : [];
}

export function readAuth(value: unknown): AuthConfig {
  const parsed = parsedJson(value);
  if (typeof parsed === 'object' && parsed !== null && !Array.isArray(parsed) && 'auth_type' in parsed) {
    return parsed as AuthConfig;
  }
  return { auth_type: 'none' };
}

// auth_data that is not an object (or the JSON text of one) reads as empty data.
export function authDataOf(auth: AuthConfig): AuthData {
  const parsed = parsedJson(auth.auth_data);
  if (typeof parsed !== 'object' || parsed === null || Array.isArray(parsed)) return {};
  const data: Record<string, string> = {};
  for (const [key, item] of Object.entries(parsed)) if (typeof item === 'string') data[key] = item;
  return data;
}

export function readWorkingCopy(record: RequestRecord): WorkingCopy {
  return {
    method: record.method || 'GET',
    url: record.url ?? '',
    body: record.body ?? '',
    body_type: record.body_type ?? 'none',
    params: readList<ParamRow>(record.params),
    headers: readList<HeaderRow>(record.headers),
    auth: readAuth(record.auth),
  };
}

export function newParamRow(): ParamRow {
  return { id: newId(), request_id: '', key: '', value: '', description: '', is_active: 1 };
}

export function newHeaderRow(): HeaderRow {
  return { id: newId(), request_id: '', key: '', value: '', is_active: 1 };
}

export function paramHasContent(row: ParamRow): boolean {
  return row.key !== '' || row.value !== '' || (row.description ?? '') !== '';
}

export function headerHasContent(row: HeaderRow): boolean {
  return row.key !== '' || row.value !== '';
}

// Rows with a key or a value: what the tab labels count and what is stored.
export function countFilled(rows: readonly { key: string; value: string }[]): number {
  return rows.filter((row) => row.key !== '' || row.value !== '').length;
}

export function withBlankRow<T>(rows: readonly T[], hasContent: (row: T) => boolean, blank: () => T): T[] {
  const last = rows[rows.length - 1];
  return last === undefined || hasContent(last) ? [...rows, blank()] : [...rows];
}
