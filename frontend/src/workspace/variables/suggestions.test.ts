import { baseUrlMissing, resolvedUrlPreview } from './baseUrlGuard';
import { applyUrlCompletion, urlCompletionQuery, urlCompletions, variableSuggestions } from './suggestions';

const names = ['baseUrl', 'token', 'api_key', 'a1', 'a2', 'a3', 'a4', 'a5', 'a6', 'BASIC'];

describe('variableSuggestions', () => {
  it.each([
    ['', ['{{baseUrl}}', '{{token}}', '{{api_key}}', '{{a1}}', '{{a2}}', '{{a3}}', '{{a4}}', '{{a5}}']],
    ['{{ba', ['{{baseUrl}}', '{{BASIC}}']],
    ['  TOK ', ['{{token}}']],
    ['x{{ba', []],
    ['key}}', ['{{api_key}}']],
  ])('%j offers %j', (text, expected) => {
    expect(variableSuggestions(names, text)).toEqual(expected);
  });
});

describe('URL completions', () => {
  const resolved = new Map([
    ['baseUrl', 'http://h'],
    ['host', 'h'],
    ['subdomain', ''],
  ]);

  it('finds the reference being typed before the caret', () => {
    expect(urlCompletionQuery('{{ba', 4)).toEqual({ from: 0, partial: 'ba' });
    expect(urlCompletionQuery('x/{{', 4)).toEqual({ from: 2, partial: '' });
    expect(urlCompletionQuery('{{baseUrl}}/x', 13)).toBeNull();
  });

  it('lists every variable with its value, prefix matches first', () => {
    expect(urlCompletions(resolved, '').map((entry) => entry.reference)).toEqual(['{{baseUrl}}', '{{host}}', '{{subdomain}}']);
    expect(urlCompletions(resolved, 'o').map((entry) => entry.name)).toEqual(['host', 'subdomain']);
    expect(urlCompletions(resolved, 'S').map((entry) => entry.name)).toEqual(['subdomain', 'baseUrl', 'host']);
    expect(urlCompletions(resolved, 'host')[0]).toEqual({ name: 'host', reference: '{{host}}', value: 'h' });
  });

  it('replaces the partial reference and a closing pair after the caret', () => {
    expect(applyUrlCompletion('{{ba}}/x', 4, { from: 0, partial: 'ba' }, '{{baseUrl}}')).toEqual({
      text: '{{baseUrl}}/x',
      caret: 11,
    });
    expect(applyUrlCompletion('a/{{', 4, { from: 2, partial: '' }, '{{host}}')).toEqual({ text: 'a/{{host}}', caret: 10 });
  });
});

describe('baseUrl guard and the resolved line', () => {
  const defined = new Map([['baseUrl', 'http://localhost:3000'], ['host', 'h']]);
  const blank = new Map([['baseUrl', '  '], ['host', 'h']]);
  const none = new Map([['host', 'h']]);

  it.each([
    ['{{baseUrl}}/x', none, true],
    ['{{baseUrl}}/x', blank, true],
    ['{{baseUrl}}/x', defined, false],
    ['{{ baseUrl }}/x', none, false],
    ['', none, false],
    ['http://x/{{host}}', none, false],
  ])('%j blocked: %s', (url, resolved, expected) => {
    expect(baseUrlMissing(url, resolved)).toBe(expected);
  });

  it.each([
    ['{{baseUrl}}/x', defined, false, 'http://localhost:3000/x'],
    ['{{baseUrl}}/x', defined, true, null],
    ['{{host}}/x', blank, false, null],
    ['{{host}}/x', none, false, null],
    ['{{host}}/x', defined, false, 'h/x'],
    ['http://a/b', defined, false, null],
    ['{{nothing}}/b', defined, false, null],
  ])('%j previews as %j', (url, resolved, warning, expected) => {
    expect(resolvedUrlPreview(url, resolved, warning)).toBe(expected);
  });
});
