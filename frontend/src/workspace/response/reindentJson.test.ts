import fc from 'fast-check';
import { reindentJson, reindentJsonHead } from './reindentJson';

test.each([
  ['the layout of a 2-space print', '{"a":[1,{"b":null}],"c":"x"}', '{\n  "a": [\n    1,\n    {\n      "b": null\n    }\n  ],\n  "c": "x"\n}'],
  ['empty containers stay on one line', ' { "a" : [ ] , "b" : { } } ', '{\n  "a": [],\n  "b": {}\n}'],
  ['a scalar alone', ' -1.5e+3 ', '-1.5e+3'],
  // Printed as received, where parsing would change them.
  ['integers past double precision', '[12345678901234567890]', '[\n  12345678901234567890\n]'],
  ['the order of integer-like keys', '{"b":1,"2":2,"1":3}', '{\n  "b": 1,\n  "2": 2,\n  "1": 3\n}'],
  ['duplicate keys', '{"a":1,"a":2}', '{\n  "a": 1,\n  "a": 2\n}'],
  ['escapes and number spellings', '["\\u00e9\\/", 1.0, 1E2]', '[\n  "\\u00e9\\/",\n  1.0,\n  1E2\n]'],
  ['brackets inside strings', '{"[":"]{,"}', '{\n  "[": "]{,"\n}'],
])('%s', (_label, text, expected) => {
  expect(reindentJson(text)).toBe(expected);
});

test.each([
  '', ' ', '[1,]', '{"a":1,}', '{"a"}', '{"a" 1}', '{a:1}', "['a']", '[1 2]', '1 2', '01', '1.', '.5', '+1', '-', '1e', '1e+',
  'tru', 'nul', 'NaN', '"open', '"bad \\x escape"', '"\\u12G4"', '"tab\there"', '\uFEFF[]', '[', ']', '{"a":[}]', '[1]]',
])('%j is not JSON', (text) => {
  expect(reindentJson(text)).toBeNull();
});

test('any JSON value prints as JSON.stringify prints it with 2 spaces, whatever the blanks between tokens', () => {
  const blanks = fc.array(fc.constantFrom(' ', '\n', '\r', '\t'), { maxLength: 3 }).map((list) => list.join(''));
  fc.assert(
    fc.property(fc.jsonValue(), blanks, (value, blank) => {
      const compact = JSON.stringify(value);
      // Blanks around every punctuation mark outside strings.
      const spaced = compact.replace(/("(?:[^"\\]|\\.)*")|([[\]{},:])/g, (_m, string: string | undefined, mark: string | undefined) => string ?? `${blank}${mark}${blank}`);
      expect(reindentJson(spaced)).toBe(JSON.stringify(value, null, 2));
    }),
  );
});

test('a text is taken as JSON exactly when JSON.parse takes it', () => {
  const near = fc.tuple(fc.json(), fc.nat(), fc.string({ maxLength: 2 })).map(([text, at, insert]) => {
    const cut = at % (text.length + 1);
    return text.slice(0, cut) + insert + text.slice(cut + 1);
  });
  fc.assert(
    fc.property(fc.oneof(near, fc.string()), (text) => {
      let valid = true;
      try {
        JSON.parse(text);
      } catch {
        valid = false;
      }
      expect(reindentJson(text) !== null).toBe(valid);
    }),
    { numRuns: 2000 },
  );
});

test('a head is the first lines of the whole print, read no further than needed', () => {
  const text = JSON.stringify(Array.from({ length: 50 }, (_, id) => ({ id, tags: ['a', 'b'] })));
  const whole = reindentJson(text)!.split('\n');
  for (const lines of [1, 2, 7, 40]) expect(reindentJsonHead(text, lines)).toBe(whole.slice(0, lines).join('\n'));
  // Broken only past the head: the head is still given, the whole print is not.
  const brokenLate = `${text.slice(0, -1)},]`;
  expect(reindentJson(brokenLate)).toBeNull();
  expect(reindentJsonHead(brokenLate, 5)).toBe(whole.slice(0, 5).join('\n'));
  expect(reindentJsonHead('[1,,2]', 5)).toBeNull();
  expect(reindentJsonHead('[1,2]', 10)).toBe('[\n  1,\n  2\n]');
});
