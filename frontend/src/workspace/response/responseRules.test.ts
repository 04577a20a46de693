import type { ResponseRecord } from '../../services/host.service';
import { canonicalHeaderName } from './headerNames';
import { clampPanelHeight } from './panelHeight';
import { isHtmlResponse, isMediaResponse, mimeTypeOf, statusIsSuccess, statusLabel, shownContentType } from './responseKinds';
import { defaultView, panelViews, shownView } from './responseViews';
import { sizeText, utf8Length } from './sizeText';

function response(fields: Partial<Extract<ResponseRecord, { body_encoding: string }>>): ResponseRecord {
  return {
    status: 200,
    status_text: 'OK',
    headers: {},
    body: '',
    body_encoding: 'text',
    content_type: '',
    response_url: 'http://127.0.0.1/',
    size_bytes: 0,
    time_ms: 1,
    ...fields,
  };
}

test.each([
  [0, '0 B'],
  [1023, '1023 B'],
  [1024, '1.0 KB'],
  [1536, '1.5 KB'],
  [1048575, '1024.0 KB'],
  [1048576, '1.0 MB'],
  [104857600, '100.0 MB'],
])('size text of %d bytes is %s', (bytes, text) => {
  expect(sizeText(bytes)).toBe(text);
});

test.each([
  ['abc', 3],
  ['é', 2],
  ['€', 3],
  ['😀', 4],
])('UTF-8 length of %s is %d', (text, bytes) => {
  expect(utf8Length(text)).toBe(bytes);
});

test.each([
  ['image/png', 'base64', true],
  ['IMAGE/PNG; x=1', 'base64', true],
  ['video/mp4', 'base64', true],
  ['application/pdf', 'base64', true],
  ['application/pdf', 'text', false],
  ['application/octet-stream', 'base64', false],
  ['text/html', 'base64', false],
] as const)('%s encoded as %s is media: %s', (type, encoding, media) => {
  expect(isMediaResponse(response({ content_type: type, body_encoding: encoding }))).toBe(media);
});

test.each([
  [{ content_type: 'text/html; charset=utf-8' }, true],
  [{ content_type: ' Application/XHTML+XML ' }, true],
  [{ content_type: '', headers: { 'CONTENT-TYPE': 'text/html;charset=latin1' } }, true],
  [{ content_type: 'application/json', headers: { 'content-type': 'text/html' } }, false],
  [{ content_type: 'text/html', body_encoding: 'base64' as const }, false],
  [{ content_type: 'text/plain' }, false],
])('HTML-ness of %o is %s', (fields, html) => {
  expect(isHtmlResponse(response(fields))).toBe(html);
});

test('the MIME type is the content type up to its parameters, trimmed and lower-cased', () => {
  expect(mimeTypeOf(response({ content_type: ' Image/SVG+xml ; q=1' }))).toBe('image/svg+xml');
  expect(mimeTypeOf({ status: 0, status_text: '', headers: {}, body: 'refused', time_ms: 2 })).toBe('');
});

test.each([
  [199, false],
  [200, true],
  [299, true],
  [302, false],
  [404, false],
])('status %d is success: %s', (status, ok) => {
  expect(statusIsSuccess(status)).toBe(ok);
});

test('status labels and content types as the bar and the dialog show them', () => {
  expect(statusLabel(response({ status: 404, status_text: 'Not Found' }))).toBe('404 Not Found');
  expect(statusLabel(response({ status: 204, status_text: '' }))).toBe('204 OK');
  expect(statusLabel({ status: 0, status_text: '', headers: {}, body: 'x', time_ms: 1 })).toBe('Error');
  expect(shownContentType(response({ headers: { 'Content-Type': 'text/csv' } }))).toBe('text/csv');
  expect(shownContentType(response({}))).toBe('text/plain');
});

test('views: HTML opens on Preview, media has no Preview and shows Response when Preview was chosen', () => {
  const html = response({ content_type: 'text/html' });
  const png = response({ content_type: 'image/png', body_encoding: 'base64' });
  expect(defaultView(html)).toBe('preview');
  expect(defaultView(response({ content_type: 'application/json' }))).toBe('response');
  expect(panelViews(png, 0).map((view) => view.text)).toEqual(['Response', 'Headers', 'Saved']);
  expect(panelViews(response({ headers: { a: '1', b: '2' } }), 3).map((view) => view.text)).toEqual([
    'Response',
    'Headers (2)',
    'Preview',
    'Saved (3)',
  ]);
  expect(shownView('preview', png)).toBe('response');
});

test.each([
  ['content-type', 'Content-Type'],
  ['X-REQUEST-ID', 'X-Request-Id'],
  ['etag', 'Etag'],
])('header %s reads %s', (name, canonical) => {
  expect(canonicalHeaderName(name)).toBe(canonical);
});

test.each([
  [10, 1000, 60],
  [500, 1000, 500],
  [5000, 1000, 870],
  [5000, null, 700],
])('a dragged height of %d on a page of %s px is %d', (height, page, clamped) => {
  expect(clampPanelHeight(height, page)).toBe(clamped);
});
