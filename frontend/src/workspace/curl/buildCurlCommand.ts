import type { OutgoingRequest } from '../send/assembleRequest';
import { decodeFormUrlEncoded, encodeFormUrlEncoded, type KeyValue } from './formUrlEncoded';

// The request exactly as the send hands it to the host: final URL with its query, the header map
// with the auth already applied, and the body text for its type.
export type { OutgoingRequest };

const CONTINUATION = ' \\\n  ';
// A backslash, caret or backtick right before a line break would read as a line continuation.
const CONTINUATION_LOOKALIKE = /([\\^`])(\r?\n)/g;

// POSIX single quotes; a quote inside is closed, escaped and reopened.
export function quoteForShell(text: string): string {
  return `'${text.replace(/'/g, `'\\''`)}'`.replace(CONTINUATION_LOOKALIKE, "$1''$2");
}

interface FormRowInput {
  key?: unknown;
  value?: unknown;
  type?: unknown;
  is_active?: unknown;
}

function formRows(body: string): FormRowInput[] {
  try {
    const rows: unknown = JSON.parse(body);
    return Array.isArray(rows) ? rows.filter((row): row is FormRowInput => typeof row === 'object' && row !== null) : [];
  } catch {
    return [];
  }
}

// The host sends only active rows with a key; --form-string keeps a text value that curl would
// otherwise read as a file reference or as part options.
function formArguments(body: string): string[] {
  const args: string[] = [];
  for (const row of formRows(body)) {
    const key = typeof row.key === 'string' ? row.key : '';
    if (key === '' || row.is_active === 0 || row.is_active === false) continue;
    const value = typeof row.value === 'string' ? row.value : '';
    if (row.type === 'file') args.push(`-F ${quoteForShell(`${key}=@${value}`)}`);
    else if (/^[@<]/.test(value) || value.includes(';')) args.push(`--form-string ${quoteForShell(`${key}=${value}`)}`);
    else args.push(`-F ${quoteForShell(`${key}=${value}`)}`);
  }
  return args;
}

// curl splits a --data-urlencode part at its first "=", so when a name is empty or holds one,
// every pair goes out already encoded (mixing the two forms would reorder them on import).
function urlEncodedArguments(pairs: readonly KeyValue[]): string[] {
  if (pairs.some(({ key }) => key === '' || key.includes('='))) {
    return pairs.map((pair) => `--data-raw ${quoteForShell(encodeFormUrlEncoded([pair]))}`);
  }
  return pairs.map(({ key, value }) => `--data-urlencode ${quoteForShell(`${key}=${value}`)}`);
}

function bodyArguments(request: OutgoingRequest): string[] {
  switch (request.bodyType) {
    case 'none':
      return [];
    case 'form-data':
      return formArguments(request.body);
    case 'x-www-form-urlencoded':
      return urlEncodedArguments(decodeFormUrlEncoded(request.body));
    default:
      return request.body === '' ? [] : [`--data-raw ${quoteForShell(request.body)}`];
  }
}

// Only a method curl would not pick by itself is written out; a bodiless HEAD is -I.
function methodArguments(method: string, hasBody: boolean): string[] {
  if (method === (hasBody ? 'POST' : 'GET')) return [];
  if (method === 'HEAD' && !hasBody) return ['-I'];
  return [`-X ${/^[A-Z0-9_-]+$/.test(method) ? method : quoteForShell(method)}`];
}

export function buildCurlCommand(request: OutgoingRequest): string {
  const body = bodyArguments(request);
  const headers = Object.entries(request.headers).map(([name, value]) => `-H ${quoteForShell(`${name}: ${value}`)}`);
  const args = [
    `curl ${quoteForShell(request.url)}`,
    ...methodArguments(request.method.toUpperCase(), body.length > 0),
    ...headers,
    ...body,
  ];
  return args.join(CONTINUATION);
}
