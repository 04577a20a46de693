import { fileNameOf, readFormRows, reindentJson, withTrailingBlank, writeFormRows } from './formRows';

const shape = (rows: ReturnType<typeof readFormRows>) => rows.map(({ key, value, type, is_active }) => [key, value, type, is_active]);

describe('form rows', () => {
  it.each<[string, string | null, boolean, unknown[]]>([
    ['an empty body gives one blank row', '', true, [['', '', 'text', 1]]],
    ['an unreadable body gives one blank row', '{oops', false, [['', '', undefined, 1]]],
    ['a JSON object gives one blank row', '{"a": 1}', true, [['', '', 'text', 1]]],
    ['an empty list gives one blank row', '[]', true, [['', '', 'text', 1]]],
    [
      'rows get a blank row after them, missing members read leniently',
      '[{"key":"a","value":"1","type":"file","is_active":0},{"key":"b"}]',
      true,
      [['a', '1', 'file', 0], ['b', '', 'text', 1], ['', '', 'text', 1]],
    ],
    ['a blank last row is not doubled', '[{"key":"a","value":"1"},{"key":"","value":""}]', false, [['a', '1', undefined, 1], ['', '', undefined, 1]]],
  ])('%s', (_title, body, withType, expected) => {
    expect(shape(readFormRows(body, withType))).toEqual(expected);
  });

  it('keeps stored ids and writes only rows with a key or a value, type only for form-data', () => {
    const rows = readFormRows('[{"id":"r1","key":"","value":"v","is_active":1}]', true);
    expect(rows[0]!.id).toBe('r1');
    expect(JSON.parse(writeFormRows([...rows, { id: 'x', key: '', value: '', type: 'file', is_active: 1 }]))).toEqual([
      { id: 'r1', key: '', value: 'v', type: 'text', is_active: 1 },
    ]);
    expect(writeFormRows(readFormRows('[{"id":"u","key":"k","value":"v"}]', false))).toBe('[{"id":"u","key":"k","value":"v","is_active":1}]');
  });

  it('appends a blank row only after a row with content', () => {
    expect(withTrailingBlank([], true)).toHaveLength(1);
    expect(withTrailingBlank([{ id: 'a', key: '', value: '', type: 'file', is_active: 1 }], true)).toHaveLength(1);
  });

  it.each([
    ['/home/me/photo.png', 'photo.png'],
    ['C:\\Users\\me\\report.pdf', 'report.pdf'],
    ['plain', 'plain'],
    ['', ''],
  ])('file name of %j is %j', (path, name) => {
    expect(fileNameOf(path)).toBe(name);
  });

  it('re-indents JSON with 4 spaces and leaves other text alone', () => {
    expect(reindentJson('[{"key":"a"}]')).toBe('[\n    {\n        "key": "a"\n    }\n]');
    expect(reindentJson('{"a": }')).toBeNull();
  });
});
