import { buildPreviewDocument, escapeAttribute, PREVIEW_LIMIT_CHARS, PREVIEW_POLICY, previewBaseUrl, previewedPart } from './previewDocument';

test('the policy lists its directives in order', () => {
  expect(PREVIEW_POLICY).toBe(
    "default-src 'none'; script-src 'none'; object-src 'none'; frame-src 'none'; connect-src 'none'; " +
      "form-action 'none'; base-uri http: https:; style-src 'unsafe-inline' http: https: data:; " +
      'img-src http: https: data: blob:; font-src http: https: data:; media-src http: https: data: blob:',
  );
});

test.each([
  ['a&b', 'a&amp;b'],
  ['say "hi"', 'say &quot;hi&quot;'],
  ['<script>', '&lt;script&gt;'],
  ["it's &amp;", "it's &amp;amp;"],
])('escapeAttribute(%j) is %j', (text, escaped) => {
  expect(escapeAttribute(text)).toBe(escaped);
});

test.each([
  ['http://example.com', 'http://example.com/'],
  ['HTTPS://Example.COM:443/a/../b?q=1#top', 'https://example.com/b?q=1#top'],
  ['http://127.0.0.1:8080/page', 'http://127.0.0.1:8080/page'],
  ['ftp://example.com/file', null],
  ['file:///etc/passwd', null],
  ['javascript:alert(1)', null],
  ['data:text/html,<p>x</p>', null],
  ['/relative/path', null],
  ['', null],
])('the base for %j is %j', (responseUrl, base) => {
  expect(previewBaseUrl(responseUrl)).toBe(base);
});

const head = (base: string) =>
  '<!doctype html><html><head><meta charset="utf-8">' +
  `<meta http-equiv="Content-Security-Policy" content="${PREVIEW_POLICY}">${base}</head>`;

test.each([
  ['<p>hi</p>', 'http://example.com/a', `${head('<base href="http://example.com/a">')}<p>hi</p>`],
  [
    '<!doctype html><html><head><title>t</title></head><body>x</body></html>',
    'https://example.com/dir/',
    `${head('<base href="https://example.com/dir/">')}<!doctype html><html><head><title>t</title></head><body>x</body></html>`,
  ],
  // Normalising encodes quotes and angle brackets; the ampersand is left to the escaping.
  [
    'x',
    'http://example.com/p?a=1&b="2"&c=<3>',
    `${head('<base href="http://example.com/p?a=1&amp;b=%222%22&amp;c=%3C3%3E">')}x`,
  ],
  ['x', 'http://example.com/#"><script>alert(1)</script>', `${head('<base href="http://example.com/#%22%3E%3Cscript%3Ealert(1)%3C/script%3E">')}x`],
  ['<img src="a.png">', 'ftp://example.com/', `${head('')}<img src="a.png">`],
  ['', '', head('')],
])('the document for %j at %j', (body, responseUrl, document) => {
  expect(buildPreviewDocument(body, responseUrl)).toBe(document);
});

test('the parsed document keeps the policy in its head before any of the body', () => {
  const parsed = new DOMParser().parseFromString(
    buildPreviewDocument('<html><head><title>Page</title><meta http-equiv="refresh" content="0"></head><body><p id="p">x</p></body></html>', 'http://h/x'),
    'text/html',
  );
  const first = parsed.head.firstElementChild;
  expect(first?.getAttribute('charset')).toBe('utf-8');
  expect(parsed.head.querySelector('meta[http-equiv="Content-Security-Policy"]')?.getAttribute('content')).toBe(PREVIEW_POLICY);
  expect(parsed.head.querySelector('base')?.getAttribute('href')).toBe('http://h/x');
  expect(parsed.title).toBe('Page');
  expect(parsed.getElementById('p')?.textContent).toBe('x');
});

test('a body up to the limit is previewed whole; a longer one only up to the limit', () => {
  const whole = 'x'.repeat(PREVIEW_LIMIT_CHARS);
  expect(previewedPart(whole)).toEqual({ shown: whole, cut: false });
  expect(previewedPart(`${whole}y`)).toEqual({ shown: whole, cut: true });
  expect(previewedPart('')).toEqual({ shown: '', cut: false });
});
