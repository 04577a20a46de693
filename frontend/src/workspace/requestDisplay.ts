// How a request is named and shown wherever it is listed or opened.
import type { RequestRecord } from '../stores/RequestStore';

const LEADING_VARIABLE = /^\{\{\s*[A-Za-z0-9_.-]+\s*\}\}/;
const WEB_SCHEME = /^https?:\/\//i;

function pathOfAbsolute(url: string): string {
  try {
    return new URL(url).pathname;
  } catch {
    const afterScheme = url.replace(WEB_SCHEME, '');
    const slash = afterScheme.indexOf('/');
    return slash === -1 ? '' : afterScheme.slice(slash);
  }
}

export function requestDisplayPath(url: string): string {
  if (url === '') return '';
  const rest = url.trim().replace(LEADING_VARIABLE, '');
  let path = WEB_SCHEME.test(rest) ? pathOfAbsolute(rest) : rest;
  path = path.split('?')[0]!.split('#')[0]!;
  return path !== '' && !path.startsWith('/') ? `/${path}` : path;
}

export function requestDisplayName(request: Pick<RequestRecord, 'name' | 'method' | 'url'>): string {
  const name = (request.name ?? '').trim();
  if (name !== '' && name !== 'Untitled Request') return name;
  const path = requestDisplayPath(request.url ?? '');
  if (path !== '' && path !== '/') return `${request.method || 'GET'} ${path}`;
  return name !== '' ? name : 'Untitled Request';
}
