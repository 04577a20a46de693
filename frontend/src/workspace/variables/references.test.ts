import { splitReferences, substituteDeep, substituteVariables } from './references';

const resolved = new Map([
  ['baseUrl', 'http://localhost:3000'],
  ['token', 'abc'],
  ['empty', ''],
  ['loop', '{{token}}'],
  ['my.host-name_2', 'h'],
]);

describe('substituteVariables', () => {
  it.each([
    ['{{baseUrl}}/users', 'http://localhost:3000/users'],
    ['{{ baseUrl }}/users', 'http://localhost:3000/users'],
    ['{{\tbaseUrl  }}', 'http://localhost:3000'],
    ['Bearer {{empty}}!', 'Bearer !'],
    ['{{loop}}', '{{token}}'],
    ['{{ missing }}/x', '{{missing}}/x'],
    ['{{my var}}', '{{my var}}'],
    ['{{a/b}}', '{{a/b}}'],
    ['{{}}', '{{}}'],
    ['{{my.host-name_2}}', 'h'],
    ['{{token}}{{token}}', 'abcabc'],
    ['{{{token}}}', '{abc}'],
    ['{{Token}}', '{{Token}}'],
    ['', ''],
  ])('%j gives %j', (text, expected) => {
    expect(substituteVariables(text, resolved)).toBe(expected);
  });

  it('returns an absent text unchanged', () => {
    expect(substituteVariables(null, resolved)).toBeNull();
    expect(substituteVariables(undefined, resolved)).toBeUndefined();
  });

  it('does not expand a value that itself holds a reference, whatever order', () => {
    expect(substituteVariables('{{token}} {{loop}}', resolved)).toBe('abc {{token}}');
  });
});

describe('substituteDeep', () => {
  it('walks lists and objects, keeps keys and non-text values', () => {
    const input = {
      '{{token}}': '{{token}}',
      list: ['{{ baseUrl }}', 3, true, null, { inner: '{{empty}}x' }],
      count: 2,
    };
    expect(substituteDeep(input, resolved)).toEqual({
      '{{token}}': 'abc',
      list: ['http://localhost:3000', 3, true, null, { inner: 'x' }],
      count: 2,
    });
  });
});

describe('splitReferences', () => {
  it('splits literal stretches and references, keeping line breaks', () => {
    expect(splitReferences('a\n{{ x }}b{{y z}}{{w}}')).toEqual([
      { kind: 'text', text: 'a\n' },
      { kind: 'reference', name: 'x', raw: '{{ x }}' },
      { kind: 'text', text: 'b{{y z}}' },
      { kind: 'reference', name: 'w', raw: '{{w}}' },
    ]);
  });
});
