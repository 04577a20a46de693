// What a previewed page may do: load images, styles, fonts and media, nothing else.
export const PREVIEW_POLICY = [
  "default-src 'none'",
  "script-src 'none'",
  "object-src 'none'",
  "frame-src 'none'",
  "connect-src 'none'",
  "form-action 'none'",
  'base-uri http: https:',
  "style-src 'unsafe-inline' http: https: data:",
  'img-src http: https: data: blob:',
  'font-src http: https: data:',
  'media-src http: https: data: blob:',
].join('; ');

// Safe inside a double-quoted attribute value.
export function escapeAttribute(text: string): string {
  return text.replace(/&/g, '&amp;').replace(/"/g, '&quot;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
}

// The normalised address relative references resolve against, or null unless it is http or https.
export function previewBaseUrl(responseUrl: string): string | null {
  if (!URL.canParse(responseUrl)) return null;
  const url = new URL(responseUrl);
  return url.protocol === 'http:' || url.protocol === 'https:' ? url.href : null;
}

// The document the preview frame shows: a head of our own, then the response body as it came. The
// parser files the body's own head elements under this head and ignores its second doctype.
export function buildPreviewDocument(body: string, responseUrl: string): string {
  const base = previewBaseUrl(responseUrl);
  return (
    '<!doctype html><html><head><meta charset="utf-8">' +
    `<meta http-equiv="Content-Security-Policy" content="${escapeAttribute(PREVIEW_POLICY)}">` +
    (base === null ? '' : `<base href="${escapeAttribute(base)}">`) +
    '</head>' +
    body
  );
}

// Laying out a page of many megabytes takes the frame minutes and can bring the page down with it;
// the preview shows the head of such a body, and the Response view still has all of it.
export const PREVIEW_LIMIT_CHARS = 4 * 1024 * 1024;

export function previewedPart(body: string): { shown: string; cut: boolean } {
  return body.length > PREVIEW_LIMIT_CHARS ? { shown: body.slice(0, PREVIEW_LIMIT_CHARS), cut: true } : { shown: body, cut: false };
}
