import fc from 'fast-check';
import { CurlParseError } from './CurlParseError';
import { parseCurlCommand } from './parseCurlCommand';

const OPTIONS = [
  '-X', '-XPOST', '--request', '--url', '-H', '--header', '-HX:', '-d', '-dx=1', '--data', '--data-raw', '--data-binary',
  '--data-ascii', '--data-urlencode', '--json', '-F', '-Fa=@b', '--form', '--form-string', '-u', '--user',
  '--oauth2-bearer', '-b', '--cookie', '-A', '-e', '-G', '--get', '-I', '--head', '-L', '-s', '-x', '--proxy',
  '--max-time=3', '--unknown', '-', '--', '\\--data=a', '$',
];
const FRAGMENTS = [
  'https://api.example.com/a?b=c&d=%E2%82%AC+x#f', '{{baseUrl}}/x?y=1', 'localhost:3000/p', '[https://a.b](https://c.d)',
  'Authorization: Bearer t', 'Authorization: Basic YTpi', 'authorization: basic ====', 'Content-Type: application/json',
  'content-type: application/x-www-form-urlencoded', '{"a":[1,2]}', 'a=1&b=%zz&c', '@file', 'k=@/tmp/f;type=x/y',
  'u:p', '%', '%F0%9F', '\u00a0', '\u2028', '\ud800',
];
const SPECIAL = ['\'', '"', '\\', '^', '`', '$\'', '\n', '\r\n', ' ', '\t', '=', ':', '@', '&', '?', '#', '%', '+', '[', ']', '(', ')'];

const piece = fc.oneof(
  fc.constantFrom(...OPTIONS),
  fc.constantFrom(...FRAGMENTS),
  fc.constantFrom(...SPECIAL),
  fc.string({ unit: 'grapheme-composite', maxLength: 12 }),
  fc.string({ unit: 'binary', maxLength: 12 }),
);
const quoted = fc.tuple(piece, fc.constantFrom('', "'", '"', "$'", '^"')).map(([text, quote]) => {
  const close = quote === "$'" ? "'" : quote;
  return quote + text + close;
});
const structured = fc
  .tuple(fc.constantFrom('curl', 'CURL.exe', '$ curl', 'curl.EXE', 'wget', ''), fc.array(quoted, { maxLength: 24 }), fc.constantFrom(' ', ' \\\n  ', ' ^\r\n', ' `\n', '\t'))
  .map(([word, parts, separator]) => [word, ...parts].join(separator));

// Real commands cut, spliced and sprinkled with quoting characters.
const SEEDS = [
  "curl 'https://api.example.com/v1/items?page=2' -H 'authorization: Bearer abc' --data-raw '{\"a\":1}' --compressed",
  'curl ^"https://api.example.com/?q=a^%^20b^" ^\n  -H ^"accept: */*^" ^\n  --data-raw ^"^{^\\^"a^\\^":1^}^"',
  "curl -G -d 'q=lamp' --data-urlencode 'r=a b' -F 'f=@/tmp/x' -u alice:pw localhost:3000/x",
  "curl $'https://a.example.com/\\u00e9' -b @jar -A agent -e ref --json '[1]' -XPUT",
];
const mutation = fc.oneof(
  fc.tuple(fc.nat(), fc.nat(40)).map(([at, length]) => (text: string) => {
    const start = at % (text.length + 1);
    return text.slice(0, start) + text.slice(start + length);
  }),
  fc.tuple(fc.nat(), fc.constantFrom(...SPECIAL, ...OPTIONS)).map(([at, insert]) => (text: string) => {
    const start = at % (text.length + 1);
    return text.slice(0, start) + insert + text.slice(start);
  }),
  fc.tuple(fc.nat(), fc.nat(), fc.nat(60)).map(([from, to, length]) => (text: string) => {
    const start = from % (text.length + 1);
    const target = to % (text.length + 1);
    return text.slice(0, target) + text.slice(start, start + length) + text.slice(target);
  }),
);
const mutated = fc
  .tuple(fc.constantFrom(...SEEDS), fc.array(mutation, { minLength: 1, maxLength: 8 }))
  .map(([seed, steps]) => steps.reduce((text, step) => step(text), seed));

const anyPaste = fc.oneof(structured, mutated, fc.string({ unit: 'binary', maxLength: 200 }).map((text) => 'curl ' + text));

// Thousands of cases take a few seconds, more on a busy machine.
const PROPERTY_TIMEOUT_MS = 60_000;

describe('parseCurlCommand on any paste', () => {
  it('returns a well-formed request or fails with a CurlParseError, never anything else', () => {
    fc.assert(
      fc.property(anyPaste, (text) => {
        let result;
        try {
          result = parseCurlCommand(text);
        } catch (error) {
          if (error instanceof CurlParseError) return;
          throw error;
        }
        expect(typeof result.method).toBe('string');
        expect(result.url).not.toBe('');
        expect(['none', 'json', 'form-data', 'x-www-form-urlencoded', 'raw']).toContain(result.bodyType);
        if (result.bodyType === 'form-data' || result.bodyType === 'x-www-form-urlencoded') {
          expect(Array.isArray(JSON.parse(result.body))).toBe(true);
        }
        for (const pair of [...result.headers, ...result.params]) {
          expect(typeof pair.key).toBe('string');
          expect(typeof pair.value).toBe('string');
        }
      }),
      { seed: 0x5eed, numRuns: 5000 },
    );
  }, PROPERTY_TIMEOUT_MS);
});
