import { activeVariables, editRow, readTableRows, removeRow, rowsToSave, sourceScope } from './variableRows';

const blank = { key: '', value: '', enabled: 1 };
const shape = (rows: { key: string; value: string; enabled: number }[]) =>
  rows.map(({ key, value, enabled }) => ({ key, value, enabled }));

describe('readTableRows', () => {
  it.each([
    ['missing', null, [blank]],
    ['empty text', '', [blank]],
    ['not JSON', '{oops', [blank]],
    ['an object', '{"key":"a"}', [blank]],
    ['an empty array', '[]', [blank]],
    // Rows without a key stay; a last row holding something gets an empty row after it.
    [
      'rows kept as stored',
      '[{"id":"1","key":"host","value":"a","enabled":0},{"value":"orphan"},{"key":"t","enabled":"0"}]',
      [
        { key: 'host', value: 'a', enabled: 0 },
        { key: '', value: 'orphan', enabled: 1 },
        { key: 't', value: '', enabled: 1 },
        blank,
      ],
    ],
    ['a last row already empty', '[{"key":"a","value":"1"},{"key":"","value":""}]', [{ key: 'a', value: '1', enabled: 1 }, blank]],
  ])('%s', (_label, stored, expected) => {
    expect(shape(readTableRows(stored))).toEqual(expected);
  });

  it('keeps stored ids and makes fresh ones for rows without', () => {
    const rows = readTableRows('[{"id":"keep","key":"a"},{"key":"b"}]');
    expect(rows[0].id).toBe('keep');
    expect(rows[1].id).toMatch(/^[0-9a-f-]{36}$/);
  });
});

describe('editing the table', () => {
  it('typing into the last row adds an empty row at once; clearing it again keeps that row', () => {
    const start = readTableRows('');
    const typed = editRow(start, 0, { key: 't' });
    expect(shape(typed)).toEqual([{ key: 't', value: '', enabled: 1 }, blank]);
    const cleared = editRow(typed, 0, { key: '' });
    expect(shape(cleared)).toEqual([blank, blank]);
  });

  it('removing the only row leaves one empty row; removing the trailing row of a longer table leaves none', () => {
    expect(shape(removeRow(readTableRows(''), 0))).toEqual([blank]);
    const rows = readTableRows('[{"key":"a"}]');
    expect(shape(removeRow(rows, 1))).toEqual([{ key: 'a', value: '', enabled: 1 }]);
  });

  it('saves keyed rows only, with the key trimmed and the id kept', () => {
    const rows = [
      { id: 'x', key: '  token  ', value: 'v', enabled: 0 },
      { id: 'y', key: '', value: 'no key', enabled: 1 },
      { id: 'z', key: '   ', value: 'blank key', enabled: 1 },
    ];
    expect(rowsToSave(rows)).toEqual([{ id: 'x', key: 'token', value: 'v', enabled: 0 }]);
  });
});

describe('resolved context', () => {
  it('counts enabled rows with a key that is not blank', () => {
    const stored = '[{"key":"a"},{"key":"b","enabled":0},{"key":"  "},{"value":"x"}]';
    expect(activeVariables(stored).map((row) => row.key)).toEqual(['a']);
  });

  it.each([
    ['host', 'Project (overrides Global)'],
    ['token', 'Project'],
    ['port', 'Global'],
    ['stale', 'Unknown'],
  ])('%s comes from %s', (name, expected) => {
    expect(sourceScope(name, new Set(['host', 'token']), new Set(['host', 'port']))).toBe(expected);
  });
});
