// The statements of the request writes, built as lists so that each write runs as one transaction.
import { newId } from '../lib/ids';
import type { RequestRecord } from '../stores/RequestStore';
import type { ResponseRecord } from './host.service';
import type { BatchStatement } from './SqlDatabase';

// One parameter or header row as the editor and the import hand it over.
export interface RowItem {
  id?: string;
  key?: string;
  value?: string;
  description?: string;
  is_active?: number | boolean;
}

export interface AuthValue {
  auth_type?: string;
  auth_data?: unknown;
}

export type NewRequestRow = Pick<RequestRecord, 'id' | 'project_id' | 'collection_id' | 'name' | 'method' | 'url' | 'body' | 'body_type'>;

// A change counts as present when its key holds anything but undefined (null included).
export interface RequestChanges {
  name?: string;
  method?: string;
  url?: string;
  collection_id?: string | null;
  response?: ResponseRecord | null;
  body?: string | null;
  body_type?: string | null;
  params?: readonly RowItem[] | string;
  headers?: readonly RowItem[] | string;
  auth?: AuthValue | string | null;
}

const REQUEST_COLUMNS = ['name', 'method', 'url', 'collection_id', 'response'] as const;

function present<K extends keyof RequestChanges>(changes: RequestChanges, key: K): boolean {
  return changes[key] !== undefined;
}

function bodyRowInsert(requestId: string, bodyType: string | null | undefined, body: string | null | undefined): BatchStatement {
  return {
    query: 'INSERT INTO request_body (id, request_id, body_type, raw_data) VALUES ($1, $2, $3, $4)',
    args: [newId(), requestId, bodyType || 'none', body ? body : null],
  };
}

export function createRequestStatements(record: NewRequestRow): BatchStatement[] {
  return [
    {
      query:
        'INSERT INTO requests (id, collection_id, project_id, name, method, url) VALUES ($1, $2, $3, $4, $5, $6)',
      args: [record.id, record.collection_id, record.project_id, record.name, record.method, record.url],
    },
    bodyRowInsert(record.id, record.body_type, record.body),
    {
      query: 'INSERT INTO request_auth (id, request_id, auth_type, auth_data) VALUES ($1, $2, $3, $4)',
      args: [newId(), record.id, 'none', null],
    },
  ];
}

function requestColumnsUpdate(requestId: string, changes: RequestChanges, responseExchangeId?: string): BatchStatement[] {
  const assignments: string[] = [];
  const args: unknown[] = [];
  let exchangeResponse: BatchStatement['exchangeResponse'];
  for (const column of REQUEST_COLUMNS) {
    if (!present(changes, column)) continue;
    const value = changes[column];
    if (column === 'response' && value !== null && responseExchangeId !== undefined) {
      args.push(null);
      exchangeResponse = { exchangeId: responseExchangeId, argument: args.length };
    } else {
      args.push(column === 'response' ? (value === null ? null : JSON.stringify(value)) : value);
    }
    assignments.push(`${column} = $${args.length}`);
  }
  if (assignments.length === 0) return [];
  args.push(requestId);
  const statement: BatchStatement = { query: `UPDATE requests SET ${assignments.join(', ')} WHERE id = $${args.length}`, args };
  return [exchangeResponse === undefined ? statement : { ...statement, exchangeResponse }];
}

// Updates the body row when there is one, else inserts it as a new request's would be.
function bodyUpdate(requestId: string, changes: RequestChanges): BatchStatement[] {
  if (!present(changes, 'body') && !present(changes, 'body_type')) return [];
  const assignments: string[] = [];
  const args: unknown[] = [];
  if (present(changes, 'body')) {
    args.push(changes.body);
    assignments.push(`raw_data = $${args.length}`);
  }
  if (present(changes, 'body_type')) {
    args.push(changes.body_type);
    assignments.push(`body_type = $${args.length}`);
  }
  args.push(requestId);
  const insert = bodyRowInsert(requestId, changes.body_type, changes.body);
  return [
    { query: `UPDATE request_body SET ${assignments.join(', ')} WHERE request_id = $${args.length}`, args },
    {
      query:
        'INSERT INTO request_body (id, request_id, body_type, raw_data) SELECT $1, $2, $3, $4 WHERE NOT EXISTS (SELECT 1 FROM request_body WHERE request_id = $2)',
      args: insert.args,
    },
  ];
}

// A JSON text is parsed; text that does not parse counts as an empty list.
function asRowList(value: readonly RowItem[] | string): unknown {
  if (typeof value !== 'string') return value;
  try {
    return JSON.parse(value) as unknown;
  } catch {
    return [];
  }
}

function text(value: unknown): string {
  return value === undefined || value === null ? '' : String(value);
}

function rowsReplace(
  requestId: string,
  value: readonly RowItem[] | string,
  table: 'request_params' | 'request_headers',
): BatchStatement[] {
  const list = asRowList(value);
  if (!Array.isArray(list)) return [];
  const statements: BatchStatement[] = [{ query: `DELETE FROM ${table} WHERE request_id = $1`, args: [requestId] }];
  for (const item of list as RowItem[]) {
    const key = text(item?.key);
    const rowValue = text(item?.value);
    if (key === '' && rowValue === '') continue;
    const id = item.id || newId();
    const isActive = item.is_active ?? 1;
    statements.push(
      table === 'request_params'
        ? {
            query:
              'INSERT INTO request_params (id, request_id, key, value, description, is_active) VALUES ($1, $2, $3, $4, $5, $6)',
            args: [id, requestId, key, rowValue, item.description ?? '', isActive],
          }
        : {
            query: 'INSERT INTO request_headers (id, request_id, key, value, is_active) VALUES ($1, $2, $3, $4, $5)',
            args: [id, requestId, key, rowValue, isActive],
          },
    );
  }
  return statements;
}

function asAuthObject(value: AuthValue | string | null | undefined): AuthValue | null {
  if (typeof value === 'string') {
    try {
      const parsed = JSON.parse(value) as unknown;
      return parsed !== null && typeof parsed === 'object' && !Array.isArray(parsed) ? (parsed as AuthValue) : null;
    } catch {
      return null;
    }
  }
  return value ?? null;
}

function authUpdate(requestId: string, changes: RequestChanges): BatchStatement[] {
  if (!present(changes, 'auth')) return [];
  const auth = asAuthObject(changes.auth);
  if (auth === null) return [];
  const authType = auth.auth_type || 'none';
  const data = auth.auth_data;
  const authData = data === undefined || data === null ? null : typeof data === 'string' ? data : JSON.stringify(data);
  return [
    {
      query: 'UPDATE request_auth SET auth_type = $1, auth_data = $2 WHERE request_id = $3',
      args: [authType, authData, requestId],
    },
    {
      query:
        'INSERT INTO request_auth (id, request_id, auth_type, auth_data) SELECT $1, $2, $3, $4 WHERE NOT EXISTS (SELECT 1 FROM request_auth WHERE request_id = $2)',
      args: [newId(), requestId, authType, authData],
    },
  ];
}

// Request columns, body, parameters, headers, auth: in this order.
// With responseExchangeId, the response is the one the host holds for that exchange (the
// answer of the send it names) and is stored from there rather than sent back.
export function updateRequestStatements(requestId: string, changes: RequestChanges, responseExchangeId?: string): BatchStatement[] {
  return [
    ...requestColumnsUpdate(requestId, changes, responseExchangeId),
    ...bodyUpdate(requestId, changes),
    ...(present(changes, 'params') ? rowsReplace(requestId, changes.params!, 'request_params') : []),
    ...(present(changes, 'headers') ? rowsReplace(requestId, changes.headers!, 'request_headers') : []),
    ...authUpdate(requestId, changes),
  ];
}

// Children before the request row: foreign keys are declared but not enforced.
export function deleteRequestStatements(requestId: string): BatchStatement[] {
  return [
    ...['request_params', 'request_headers', 'request_body', 'request_auth', 'saved_responses'].map((table) => ({
      query: `DELETE FROM ${table} WHERE request_id = $1`,
      args: [requestId],
    })),
    { query: 'DELETE FROM requests WHERE id = $1', args: [requestId] },
  ];
}
