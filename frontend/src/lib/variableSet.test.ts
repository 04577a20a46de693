import { readVariableSet, resolveVariables, writeVariableSet, type EnvironmentVariable } from './variableSet';

const UUID = /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/;

function variable(key: string, value: string, enabled = 1): EnvironmentVariable {
  return { id: `id-${key}-${value}`, key, value, enabled };
}

describe('readVariableSet', () => {
  it.each([
    ['a missing text', undefined],
    ['null', null],
    ['an empty text', ''],
    ['text that is not JSON', '[{"key":'],
    ['a JSON object', '{"key":"host","value":"a"}'],
    ['a JSON string', '"[]"'],
    ['a JSON number', '42'],
    ['an array of elements without keys', '[{"value":"a"},{"key":""},{"key":null},null,7,"host"]'],
  ])('reads %s as the empty set', (_case, stored) => {
    expect(readVariableSet(stored)).toEqual([]);
  });

  it.each([
    ['missing', undefined, 1],
    ['the number 0', 0, 0],
    ['the number 1', 1, 1],
    ['the text "0"', '0', 1],
    ['false', false, 1],
    ['null', null, 1],
  ])('reads enabled given as %s as %d', (_case, enabled, expected) => {
    const [read] = readVariableSet(JSON.stringify([{ id: 'x', key: 'k', value: 'v', enabled }]));
    expect(read.enabled).toBe(expected);
  });

  it('keeps keys as stored, fills a missing value and a missing id', () => {
    const read = readVariableSet('[{"key":" spaced ","enabled":0},{"id":"kept","key":"host","value":"a"}]');
    expect(read).toEqual([
      { id: expect.stringMatching(UUID), key: ' spaced ', value: '', enabled: 0 },
      { id: 'kept', key: 'host', value: 'a', enabled: 1 },
    ]);
  });

  it('gives a fresh id at every reading when none is stored', () => {
    const stored = '[{"key":"host"}]';
    expect(readVariableSet(stored)[0].id).not.toBe(readVariableSet(stored)[0].id);
  });

  it('writes compact JSON with the members in their fixed order and reads it back unchanged', () => {
    const set = [variable('host', 'a'), variable('port', '', 0)];
    const text = writeVariableSet(set);
    expect(text).toBe(
      '[{"id":"id-host-a","key":"host","value":"a","enabled":1},{"id":"id-port-","key":"port","value":"","enabled":0}]',
    );
    expect(readVariableSet(text)).toEqual(set);
    expect(writeVariableSet([])).toBe('[]');
  });
});

describe('resolveVariables', () => {
  it.each<[string, EnvironmentVariable[], EnvironmentVariable[], [string, string][]]>([
    ['project wins over global', [variable('host', 'b'), variable('port', 'c')], [variable('host', 'a')], [['host', 'a'], ['port', 'c']]],
    ['a disabled project variable hides nothing', [variable('host', 'b')], [variable('host', 'a', 0)], [['host', 'b']]],
    ['a disabled global variable is left out', [variable('host', 'b', 0)], [], []],
    ['a later row of one set wins', [], [variable('host', 'a'), variable('host', 'z')], [['host', 'z']]],
    ['an empty value is a defined value', [variable('host', 'b')], [variable('host', '')], [['host', '']]],
    ['names keep the order they were first added', [variable('b', '1'), variable('a', '2')], [variable('c', '3'), variable('b', '4')], [['b', '4'], ['a', '2'], ['c', '3']]],
    ['prototype-like and numeric names are plain names', [variable('__proto__', 'x'), variable('2', 'two')], [variable('1', 'one')], [['__proto__', 'x'], ['2', 'two'], ['1', 'one']]],
  ])('%s', (_case, globalSet, projectSet, expected) => {
    expect([...resolveVariables(globalSet, projectSet)]).toEqual(expected);
  });
});
