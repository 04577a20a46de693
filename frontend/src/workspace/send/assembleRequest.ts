import type { ResolvedVariables } from '../../lib/variableSet';
import { substituteDeep, substituteVariables } from '../variables/references';
import { authDataOf, readAuth } from '../editor/workingCopy';

// What the host is handed for one exchange.
export interface OutgoingRequest {
  method: string;
  url: string;
  headers: Record<string, string>;
  body: string;
  bodyType: string;
}

// The request fields a send reads: row lists and auth as JSON text or already parsed.
export interface SendSnapshot {
  method: string;
  url: string;
  params?: unknown;
  headers?: unknown;
  body?: string | null;
  body_type?: string | null;
  auth?: unknown;
}

interface Row {
  key: string;
  value: string;
}

function parsed(value: unknown): unknown {
  if (typeof value !== 'string') return value;
  try {
    return JSON.parse(value);
  } catch {
    return undefined;
  }
}

function listOf(value: unknown): unknown[] {
  const list = parsed(value);
  return Array.isArray(list) ? list : [];
}

function textOf(value: unknown): string {
  return typeof value === 'string' ? value : value === undefined || value === null ? '' : String(value);
}

// Rows that go out: active (is_active not 0) and with a key, substituted, in order.
function sentRows(list: readonly unknown[], resolved: ResolvedVariables): Row[] {
  const rows: Row[] = [];
  for (const item of list) {
    if (typeof item !== 'object' || item === null) continue;
    const row = item as Record<string, unknown>;
    const key = textOf(row.key);
    if (row.is_active === 0 || key === '') continue;
    rows.push({ key: substituteVariables(key, resolved), value: substituteVariables(textOf(row.value), resolved) });
  }
  return rows;
}

// application/x-www-form-urlencoded by the URL standard's serializer.
export function formEncode(rows: readonly Row[]): string {
  return new URLSearchParams(rows.map((row) => [row.key, row.value])).toString();
}

function appendQuery(url: string, query: string): string {
  return `${url}${url.includes('?') ? '&' : '?'}${query}`;
}

export function completeScheme(url: string): string {
  if (url === '' || /^https?:\/\//i.test(url)) return url;
  return `https://${url}`;
}

// Each character as one byte; a character above U+00FF cannot be sent.
export function latin1Base64(text: string): string {
  for (const char of text) {
    if (char.codePointAt(0)! > 0xff) throw new Error(`basic credential holds a character outside Latin-1: ${JSON.stringify(char)}`);
  }
  return btoa(text);
}

function applyAuth(rawAuth: unknown, resolved: ResolvedVariables, url: string, headers: Record<string, string>): string {
  const auth = substituteDeep(readAuth(rawAuth), resolved);
  if (auth.auth_type === 'none') return url;
  const data = authDataOf(auth);
  switch (auth.auth_type) {
    case 'bearer':
      if (data.token) headers.Authorization = `Bearer ${data.token}`;
      return url;
    case 'basic':
      if (data.username || data.password) {
        headers.Authorization = `Basic ${latin1Base64(`${data.username ?? ''}:${data.password ?? ''}`)}`;
      }
      return url;
    case 'apikey':
      if (!data.key || !data.value) return url;
      if (data.add_to === 'query') return appendQuery(url, `${encodeURIComponent(data.key)}=${encodeURIComponent(data.value)}`);
      headers[data.key] = data.value;
      return url;
    default:
      return url;
  }
}

function assembleBody(body: string, bodyType: string, resolved: ResolvedVariables): string {
  if (bodyType === 'none' || body === '') return '';
  if (bodyType === 'form-data') {
    let rows: unknown;
    try {
      rows = JSON.parse(body);
    } catch {
      return '[]';
    }
    if (!Array.isArray(rows)) return substituteVariables(body, resolved);
    return JSON.stringify(
      rows.map((item: unknown) => {
        const row = typeof item === 'object' && item !== null ? (item as Record<string, unknown>) : {};
        return {
          ...row,
          key: substituteVariables(textOf(row.key), resolved),
          value: substituteVariables(textOf(row.value), resolved),
        };
      }),
    );
  }
  if (bodyType === 'x-www-form-urlencoded') {
    const rows = parsed(body);
    if (rows === undefined) return '';
    if (Array.isArray(rows)) return formEncode(sentRows(rows, resolved));
  }
  return substituteVariables(body, resolved);
}

const DEFAULT_CONTENT_TYPES: Readonly<Record<string, string>> = {
  json: 'application/json',
  'x-www-form-urlencoded': 'application/x-www-form-urlencoded',
};

// The final URL, headers and body of a send; pure, so every rule can be tested on its own.
export function assembleRequest(snapshot: SendSnapshot, resolved: ResolvedVariables): OutgoingRequest {
  const params = sentRows(listOf(snapshot.params), resolved);
  let url = completeScheme(substituteVariables(snapshot.url, resolved));
  if (params.length > 0) url = appendQuery(url, formEncode(params));

  // A null-prototype map, so a header named "__proto__" or "constructor" is an ordinary entry.
  const headers: Record<string, string> = Object.create(null) as Record<string, string>;
  for (const row of sentRows(listOf(snapshot.headers), resolved)) headers[row.key] = row.value;
  url = applyAuth(snapshot.auth, resolved, url, headers);

  const bodyType = snapshot.body_type || 'none';
  const body = assembleBody(snapshot.body ?? '', bodyType, resolved);
  const contentType = DEFAULT_CONTENT_TYPES[bodyType];
  if (contentType && !Object.keys(headers).some((name) => name.toLowerCase() === 'content-type')) {
    headers['Content-Type'] = contentType;
  }
  return { method: snapshot.method, url, headers: { ...headers }, body, bodyType };
}
