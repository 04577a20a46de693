import { findMatches, firstMatchFrom } from './findMatches';
import { buildRows, formatBody, formattedHead, lineCountOf, lineNumberOf, MAX_ROW_CHARS, rowAt, rowText, type LineRows } from './lineRows';
import { markRuns } from './markRuns';
import { drawnWindow, MAX_SCROLL_HEIGHT, positionAt, scrollHeightOf, scrollTopFor } from './rowWindow';
import { tintLine } from './tintLine';

function lines(rows: LineRows): string[] {
  return Array.from({ length: rows.rowCount }, (_, row) => rowText(rows, row));
}

test('[1,2] is printed again as four lines indented by 2 spaces', () => {
  expect(lines(buildRows(formatBody('[1,2]')))).toEqual(['[', '  1,', '  2', ']']);
});

test.each([
  ['', ['']],
  ['not json\nsecond', ['not json', 'second']],
  ['a\n', ['a', '']],
  ['{"a":{}}', ['{', '  "a": {}', '}']],
  ['"text"', ['"text"']],
])('body %j shows lines %j', (body, expected) => {
  expect(lines(buildRows(formatBody(body)))).toEqual(expected);
});

test.each([
  ['JSON, formatted', '{"a":[1,2],"b":true}', 3, ['{', '  "a": [', '    1,']],
  ['text, as is', 'one\ntwo\nthree\nfour', 2, ['one', 'two']],
  ['text shorter than the head', 'one\ntwo', 5, ['one', 'two']],
  ['JSON broken early, as is', '{"a":,\n"b"}', 1, ['{"a":,']],
])('the preview of %s is the head of what formatting shows', (_label, body, count, expected) => {
  expect(lines(buildRows(formattedHead(body, count)))).toEqual(expected);
  expect(lines(buildRows(formatBody(body))).slice(0, count)).toEqual(expected);
});

test('a line longer than a row is drawn as several rows sharing its number', () => {
  const long = 'x'.repeat(MAX_ROW_CHARS * 2 + 5);
  const rows = buildRows(`a\n${long}\nb`);
  expect(lines(rows)).toEqual(['a', 'x'.repeat(MAX_ROW_CHARS), 'x'.repeat(MAX_ROW_CHARS), 'xxxxx', 'b']);
  expect(Array.from({ length: rows.rowCount }, (_, row) => lineNumberOf(rows, row))).toEqual([1, 2, 2, 2, 3]);
  expect(lineCountOf(rows)).toBe(3);
  expect(rowAt(rows, 2 + MAX_ROW_CHARS + 1)).toBe(2);
  expect(rowAt(rows, rows.length - 1)).toBe(4);
});

type Run = [string, string];
function tinted(line: string): Run[] {
  return tintLine(line).map((run) => [run.kind, run.text]);
}

test.each<[string, Run[]]>([
  ['  "name": "Ada",', [['plain', '  '], ['key', '"name"'], ['punctuation', ': '], ['string', '"Ada"'], ['punctuation', ',']]],
  ['"a":1', [['key', '"a"'], ['punctuation', ': '], ['number', '1']]],
  ['"a"  :true', [['key', '"a"'], ['punctuation', ': '], ['boolean', 'true']]],
  ['    -1.5e+10,', [['plain', '    '], ['number', '-1.5e+10'], ['punctuation', ',']]],
  ['2E-3', [['number', '2E-3']]],
  ['1.', [['plain', '1.']]],
  ['null', [['null', 'null']]],
  ['  },', [['plain', '  '], ['plain', '}'], ['punctuation', ',']]],
  ['"say \\"hi\\"": [', [['key', '"say \\"hi\\""'], ['punctuation', ': '], ['plain', '[']]],
  ['"a:b" "c": 1', [['key', '"a:b" "c"'], ['punctuation', ': '], ['number', '1']]],
  ['plain text', [['plain', 'plain text']]],
  ['', []],
])('tinting of %j', (line, runs) => {
  expect(tinted(line)).toEqual(runs);
});

test('matches are found case-insensitively over the whole text, specials taken literally', () => {
  expect(Array.from(findMatches('Ab ab aB a.b', 'ab'))).toEqual([0, 3, 6]);
  expect(Array.from(findMatches('a.b axb', 'a.b'))).toEqual([0]);
  expect(findMatches('abc', '').length).toBe(0);
  expect(firstMatchFrom(Uint32Array.of(3, 9, 20), 10)).toBe(2);
  expect(firstMatchFrom(Uint32Array.of(3, 9, 20), 21)).toBe(3);
});

test('find marks are laid over tinted runs, a normalised separator marked whole', () => {
  const pieces = markRuns(tintLine('"key":"value"'), [
    { from: 2, to: 4, current: false },
    { from: 5, to: 6, current: true },
  ]);
  expect(pieces.map((piece) => [piece.text, piece.mark])).toEqual([
    ['"k', 'none'],
    ['ey', 'match'],
    ['"', 'none'],
    [': ', 'current'],
    ['"value"', 'none'],
  ]);
});

describe('scroll window', () => {
  const small = { rowCount: 100, rowHeight: 20, viewportHeight: 200 };
  const huge = { rowCount: 10_000_000, rowHeight: 20, viewportHeight: 200 };

  test('a short text maps one pixel to one pixel', () => {
    expect(scrollHeightOf(small)).toBe(2000);
    expect(positionAt(410, small)).toBe(20.5);
    expect(drawnWindow(410, small, () => 20)).toEqual({ first: 20, last: 30, offset: -10 });
  });

  test('a huge text is scaled into the scroll range and its end is reachable', () => {
    expect(scrollHeightOf(huge)).toBe(MAX_SCROLL_HEIGHT);
    const bottom = MAX_SCROLL_HEIGHT - huge.viewportHeight;
    const end = drawnWindow(bottom, huge, () => 20);
    expect(end.last).toBe(huge.rowCount - 1);
    expect(end.first).toBe(huge.rowCount - 10);
    expect(positionAt(scrollTopFor(7_654_321, huge), huge)).toBeCloseTo(7_654_321, 3);
  });

  test('at the bottom, rows taller than estimated are aligned to the end', () => {
    const end = drawnWindow(1800, small, (row) => (row === 99 ? 150 : 20));
    expect(end).toEqual({ first: 96, last: 99, offset: 200 - 210 });
  });
});
