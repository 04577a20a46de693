import fc from 'fast-check';
import { buildCurlCommand, quoteForShell, type OutgoingRequest } from './buildCurlCommand';
import { encodeFormUrlEncoded, type KeyValue } from './formUrlEncoded';
import { parseCurlCommand } from './parseCurlCommand';
import type { CurlAuth, CurlBodyType } from './ParsedCurlRequest';
import { tokenizeCurlCommand } from './tokenizeCurlCommand';

const request = (fields: Partial<OutgoingRequest>): OutgoingRequest => ({
  method: 'GET',
  url: 'https://api.example.com/items',
  headers: {},
  body: '',
  bodyType: 'none',
  ...fields,
});

describe('buildCurlCommand', () => {
  it.each<[string, Partial<OutgoingRequest>, string]>([
    ['a bare GET', {}, "curl 'https://api.example.com/items'"],
    ['a bodiless HEAD', { method: 'head' }, "curl 'https://api.example.com/items' \\\n  -I"],
    [
      'a JSON POST with headers',
      { method: 'POST', headers: { 'Content-Type': 'application/json', Authorization: 'Bearer t' }, body: '{"it\'s":1}', bodyType: 'json' },
      "curl 'https://api.example.com/items' \\\n  -H 'Content-Type: application/json' \\\n  -H 'Authorization: Bearer t' \\\n  --data-raw '{\"it'\\''s\":1}'",
    ],
    ['a GET with a raw body', { body: 'x', bodyType: 'raw' }, "curl 'https://api.example.com/items' \\\n  -X GET \\\n  --data-raw 'x'"],
    ['a body of type none sends nothing', { method: 'PUT', body: '{"a":1}', bodyType: 'none' }, "curl 'https://api.example.com/items' \\\n  -X PUT"],
    [
      'one --data-urlencode per pair',
      { method: 'POST', body: 'a=1+2&b=%26%3D', bodyType: 'x-www-form-urlencoded' },
      "curl 'https://api.example.com/items' \\\n  --data-urlencode 'a=1 2' \\\n  --data-urlencode 'b=&='",
    ],
    [
      'pairs encoded as sent when a name holds "="',
      { method: 'POST', body: 'a%3Db=1&c=2', bodyType: 'x-www-form-urlencoded' },
      "curl 'https://api.example.com/items' \\\n  --data-raw 'a%3Db=1' \\\n  --data-raw 'c=2'",
    ],
    [
      'active form rows with a key, files with @ and look-alike text as --form-string',
      {
        method: 'POST',
        bodyType: 'form-data',
        body: JSON.stringify([
          { key: 'name', value: 'Lamp', type: 'text', is_active: 1 },
          { key: 'photo', value: '/tmp/a b.png', type: 'file', is_active: 1 },
          { key: 'handle', value: '@lamp', type: 'text', is_active: 1 },
          { key: 'off', value: 'x', type: 'text', is_active: 0 },
          { key: '', value: 'keyless', type: 'text', is_active: 1 },
        ]),
      },
      "curl 'https://api.example.com/items' \\\n  -F 'name=Lamp' \\\n  -F 'photo=@/tmp/a b.png' \\\n  --form-string 'handle=@lamp'",
    ],
    [
      'form-data whose rows are all off is a bodiless POST',
      { method: 'POST', bodyType: 'form-data', body: '[{"key":"a","value":"b","is_active":0}]' },
      "curl 'https://api.example.com/items' \\\n  -X POST",
    ],
  ])('%s', (_name, fields, command) => {
    expect(buildCurlCommand(request(fields))).toBe(command);
  });

  it('quotes so that no character can read as a line continuation or end the quote', () => {
    const text = "a\\\nb^\r\nc`\nd'e\\";
    expect(tokenizeCurlCommand(`curl ${quoteForShell(text)}`)).toEqual(['curl', text]);
  });
});

// Request parts as the send assembles them, with the fields an import must give back.
interface Generated {
  outgoing: OutgoingRequest;
  expected: {
    method: string;
    url: string;
    params: KeyValue[];
    headers: KeyValue[];
    auth: CurlAuth;
    bodyType: CurlBodyType;
    body: unknown;
  };
}

const anyText = fc.oneof(fc.string({ unit: 'grapheme', maxLength: 12 }), fc.string({ unit: 'binary-ascii', maxLength: 12 }));
const nonEmptyText = anyText.filter((text) => text !== '');
const latin1Text = fc.string({ unit: fc.integer({ min: 0, max: 0xff }).map((code) => String.fromCharCode(code)), maxLength: 10 });
const segment = fc.stringMatching(/^[A-Za-z0-9._~-]{1,10}$/).filter((text) => text !== '.' && text !== '..');
const baseUrl = fc
  .tuple(fc.constantFrom('https://api.example.com', 'http://localhost:8080', 'https://127.0.0.1:3000'), fc.array(segment, { maxLength: 3 }))
  .map(([origin, path]) => `${origin}/${path.join('/')}`);
const method = fc.oneof(fc.constantFrom('GET', 'POST', 'PUT', 'PATCH', 'DELETE', 'HEAD', 'OPTIONS'), fc.stringMatching(/^[A-Z]{3,8}$/));
const pair = (key: fc.Arbitrary<string>) => fc.record({ key, value: anyText });
// Header names come back trimmed, values without leading blanks; the auth and content type
// headers are left to the auth and body.
const headerName = nonEmptyText.filter(
  (name) => !name.includes(':') && name === name.trim() && !['authorization', 'content-type'].includes(name.toLowerCase()),
);
const headerValue = anyText.filter((value) => !/^[ \t]/.test(value));
const headers = fc.uniqueArray(fc.record({ key: headerName, value: headerValue }), { selector: (header) => header.key, maxLength: 4 });

const auth = fc.oneof(
  fc.constant<CurlAuth>({ auth_type: 'none', auth_data: {} }),
  nonEmptyText
    .filter((token) => token.trim() === token && !/\s/.test(token[0]))
    .map((token): CurlAuth => ({ auth_type: 'bearer', auth_data: { token } })),
  fc
    .record({ username: latin1Text.filter((name) => !name.includes(':')), password: latin1Text })
    .filter(({ username, password }) => username !== '' || password !== '')
    .map((auth_data): CurlAuth => ({ auth_type: 'basic', auth_data })),
);

type BodyCase = { bodyType: CurlBodyType; body: string; contentType?: string; expectedBody: unknown };
const formKey = nonEmptyText.filter((key) => !key.includes('='));
const body = fc.oneof(
  fc.constant<BodyCase>({ bodyType: 'none', body: '', expectedBody: '' }),
  fc.json().map((json): BodyCase => ({ bodyType: 'json', body: json, contentType: 'application/json', expectedBody: json })),
  nonEmptyText
    .filter((text) => {
      try {
        JSON.parse(text);
        return false;
      } catch {
        return true;
      }
    })
    .map((text): BodyCase => ({ bodyType: 'raw', body: text, expectedBody: text })),
  fc.array(pair(fc.oneof(nonEmptyText, fc.constant(''), fc.constant('a=b'))), { minLength: 1, maxLength: 4 })
    .filter((rows) => rows.some(({ key }) => key !== ''))
    .map((rows): BodyCase => {
      // The send encodes the rows with a key; an empty name cannot come back from curl.
      const sent = rows.filter(({ key }) => key !== '');
      return {
        bodyType: 'x-www-form-urlencoded',
        body: encodeFormUrlEncoded(sent),
        contentType: 'application/x-www-form-urlencoded',
        expectedBody: sent.map(({ key, value }) => ({ key, value, is_active: 1 })),
      };
    }),
  fc
    .array(fc.record({ key: formKey, value: anyText, type: fc.constantFrom('text', 'file'), is_active: fc.constantFrom(0, 1) }), { maxLength: 4 })
    .filter((rows) => rows.some((row) => row.is_active === 1))
    .map((rows): BodyCase => ({
      bodyType: 'form-data',
      body: JSON.stringify(rows),
      expectedBody: rows.filter((row) => row.is_active === 1).map(({ key, value, type }) => ({ key, value, type, is_active: 1 })),
    })),
);

const generated: fc.Arbitrary<Generated> = fc
  .record({ method, url: baseUrl, params: fc.array(pair(nonEmptyText), { maxLength: 4 }), headers, auth, body })
  .map(({ method, url, params, headers, auth, body }) => {
    const headerMap: Record<string, string> = Object.fromEntries(headers.map(({ key, value }) => [key, value]));
    if (auth.auth_type === 'bearer') headerMap.Authorization = `Bearer ${auth.auth_data.token}`;
    if (auth.auth_type === 'basic') headerMap.Authorization = `Basic ${btoa(`${auth.auth_data.username}:${auth.auth_data.password}`)}`;
    if (body.contentType) headerMap['Content-Type'] = body.contentType;
    const expectedHeaders = Object.entries(headerMap)
      .filter(([name]) => name !== 'Authorization')
      .map(([key, value]) => ({ key, value }));
    const query = params.length > 0 ? `?${encodeFormUrlEncoded(params)}` : '';
    return {
      outgoing: { method, url: url + query, headers: headerMap, body: body.body, bodyType: body.bodyType },
      expected: { method, url, params, headers: expectedHeaders, auth, bodyType: body.bodyType, body: body.expectedBody },
    };
  });

// Thousands of cases take a few seconds, more on a busy machine.
const PROPERTY_TIMEOUT_MS = 60_000;

describe('copy as cURL, then import', () => {
  it('gives back the method, URL, parameters, headers, auth and body that were sent', () => {
    fc.assert(
      fc.property(generated, ({ outgoing, expected }) => {
        const parsed = parseCurlCommand(buildCurlCommand(outgoing));
        const rowBody = expected.bodyType === 'form-data' || expected.bodyType === 'x-www-form-urlencoded';
        expect({
          method: parsed.method,
          url: parsed.url,
          params: parsed.params,
          headers: parsed.headers,
          auth: parsed.auth,
          bodyType: parsed.bodyType,
          body: rowBody ? JSON.parse(parsed.body) : parsed.body,
          warnings: parsed.warnings,
        }).toEqual({ ...expected, warnings: [] });
      }),
      { seed: 0x0c0ffee, numRuns: 3000 },
    );
  }, PROPERTY_TIMEOUT_MS);
});
