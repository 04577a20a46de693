import type { ResponseRecord } from '../../services/host.service';

function typeBeforeParameters(value: string): string {
  return value.split(';')[0].trim().toLowerCase();
}

function contentTypeField(response: ResponseRecord): string {
  return 'content_type' in response ? response.content_type : '';
}

function headerContentType(response: ResponseRecord): string | undefined {
  const name = Object.keys(response.headers ?? {}).find((key) => key.toLowerCase() === 'content-type');
  return name === undefined ? undefined : response.headers[name];
}

// The declared type of the body, from the engine's content type only.
export function mimeTypeOf(response: ResponseRecord): string {
  return typeBeforeParameters(contentTypeField(response));
}

export function isMediaResponse(response: ResponseRecord): boolean {
  if (!('body_encoding' in response) || response.body_encoding !== 'base64') return false;
  const mime = mimeTypeOf(response);
  return mime.startsWith('image/') || mime.startsWith('video/') || mime === 'application/pdf';
}

export function isHtmlResponse(response: ResponseRecord): boolean {
  if ('body_encoding' in response && response.body_encoding === 'base64') return false;
  const declared = contentTypeField(response) || headerContentType(response) || '';
  const mime = typeBeforeParameters(declared);
  return mime === 'text/html' || mime === 'application/xhtml+xml';
}

export function statusIsSuccess(status: number): boolean {
  return status >= 200 && status < 300;
}

// The status as the pill and the dialogs show it.
export function statusLabel(response: ResponseRecord): string {
  if (response.status === 0) return 'Error';
  return `${response.status} ${response.status_text || 'OK'}`;
}

// The content type as the expanded view names it.
export function shownContentType(response: ResponseRecord): string {
  return contentTypeField(response) || headerContentType(response) || 'text/plain';
}
