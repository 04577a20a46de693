import { isValidJson, tokenize } from './jsonTokens';

function kinds(text: string) {
  return tokenize(text).map((token) => [token.kind, text.slice(token.from, token.to)]);
}

describe('tokenize', () => {
  it('tells keys from strings and finds literals and numbers', () => {
    expect(kinds('{"a" : "b", "c\\"d":[true,false,null,-1.5e+3, 2.]}')).toEqual([
      ['key', '"a"'],
      ['string', '"b"'],
      ['key', '"c\\"d"'],
      ['boolean', 'true'],
      ['boolean', 'false'],
      ['null', 'null'],
      ['number', '-1.5e+3'],
      ['number', '2.'],
    ]);
  });

  it('takes only whole words as literals and ignores markup characters', () => {
    expect(kinds('nullable truex <b>&amp;')).toEqual([]);
  });

  it('does not treat an unclosed quote as a string', () => {
    expect(kinds('"abc')).toEqual([]);
  });
});

describe('isValidJson', () => {
  it.each([
    ['', true],
    ['   \n\t', true],
    ['{"a": [1, 2]}', true],
    ['{"a": }', false],
    ['{{baseUrl}}', false],
  ])('%j is valid: %s', (text, expected) => {
    expect(isValidJson(text)).toBe(expected);
  });
});
