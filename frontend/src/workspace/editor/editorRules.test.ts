import type { CollectionRecord, RequestRecord } from '../../stores/RequestStore';
import { folderPath } from './folderPath';
import { headerNameSuggestions, headerValueSuggestions, valueForNewKey } from './headerSuggestions';
import { applyUrlText } from './urlQuery';
import { authDataOf, readWorkingCopy, type ParamRow } from './workingCopy';

const row = (id: string, key: string, value: string, is_active = 1, description = ''): ParamRow => ({
  id,
  request_id: 'r',
  key,
  value,
  description,
  is_active,
});

describe('applyUrlText', () => {
  it('leaves the parameters alone for a text without "?"', () => {
    expect(applyUrlText('{{baseUrl}}/items', [row('a', 'x', '1')], 'r')).toEqual({ url: '{{baseUrl}}/items' });
  });

  it('a trailing "?" empties the parameters', () => {
    expect(applyUrlText('{{baseUrl}}/items?', [row('a', 'x', '1')], 'r')).toEqual({ url: '{{baseUrl}}/items', params: [] });
  });

  it('matches existing rows, disabled ones included, and drops the rest', () => {
    const current = [row('old-sort', 'sort', 'date'), row('old-page', 'page', '2', 0, 'which page')];
    const { url, params } = applyUrlText('http://h/items?page=2&sort=name', current, 'req');
    expect(url).toBe('http://h/items');
    expect(params!.map(({ key, value, is_active, description }) => [key, value, is_active, description])).toEqual([
      ['page', '2', 1, 'which page'],
      ['sort', 'name', 1, ''],
    ]);
    expect(params![0]!.id).toBe('old-page');
    expect(params![1]!.id).not.toBe('old-sort');
    expect(params![1]!.request_id).toBe('req');
  });

  it('gives repeated pairs the ids of repeated rows, one each', () => {
    const { params } = applyUrlText('/x?a=1&a=1&a=1', [row('one', 'a', '1'), row('two', 'a', '1')], 'r');
    const ids = params!.map((param) => param.id);
    expect(ids.slice(0, 2)).toEqual(['one', 'two']);
    expect(new Set(ids).size).toBe(3);
  });

  it('decodes by the URL standard: "+" is a space, escapes decoded, a bare name is empty, "#" stays in the value', () => {
    const { params } = applyUrlText('/s?q=a+b%26c&flag&x=%E2%9C%93#top', [], 'r');
    expect(params!.map(({ key, value }) => [key, value])).toEqual([
      ['q', 'a b&c'],
      ['flag', ''],
      ['x', '✓#top'],
    ]);
  });

  it('splits at the first "?" only', () => {
    const { url, params } = applyUrlText('/a?b=c?d', [], 'r');
    expect(url).toBe('/a');
    expect(params!.map(({ key, value }) => [key, value])).toEqual([['b', 'c?d']]);
  });
});

describe('header suggestions', () => {
  it.each([
    ['', ['Accept', 'Accept-Encoding', 'Accept-Language', 'Authorization', 'Cache-Control', 'Connection']],
    ['cont', ['Cache-Control', 'Content-Type']],
    ['  ACCEPT-', ['Accept-Encoding', 'Accept-Language']],
    ['x-', ['X-API-Key', 'X-Requested-With']],
    ['zzz', []],
  ])('names for %j', (key, expected) => {
    expect(headerNameSuggestions(key)).toEqual(expected);
  });

  it('values: the key\'s own first, then references, without duplicates, filtered, at most 8', () => {
    expect(headerValueSuggestions(' authorization ', '', ['token', 'api_key'])).toEqual([
      'Bearer {{token}}',
      'Basic {{base64_credentials}}',
      '{{token}}',
      '{{api_key}}',
    ]);
    expect(headerValueSuggestions('X-API-Key', '', ['api_key'])).toEqual(['{{api_key}}']);
    expect(headerValueSuggestions('Accept', 'TEXT', [])).toEqual(['text/plain', 'text/html']);
    expect(headerValueSuggestions('Nope', '', ['a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i'])).toHaveLength(8);
  });

  it.each([
    ['Accept', '', 'application/json'],
    ['accept', '', 'application/json'],
    ['Accept-Encoding', 'application/json', 'application/json'],
    ['X-Custom', '', ''],
  ])('key %j on value %j gives %j', (key, before, after) => {
    expect(valueForNewKey(key, before)).toBe(after);
  });
});

describe('folderPath', () => {
  const folder = (id: string, parent_id: string | null): CollectionRecord => ({ id, parent_id, project_id: 'p', name: id.toUpperCase() });

  it('walks from the outermost folder down', () => {
    expect(folderPath('c', [folder('a', null), folder('b', 'a'), folder('c', 'b')]).map((f) => f.name)).toEqual(['A', 'B', 'C']);
  });

  it('shows each folder of a loop once and stops at unknown ids', () => {
    expect(folderPath('a', [folder('a', 'b'), folder('b', 'a')]).map((f) => f.name)).toEqual(['B', 'A']);
    expect(folderPath('a', [folder('a', 'gone')]).map((f) => f.name)).toEqual(['A']);
    expect(folderPath(null, [folder('a', null)])).toEqual([]);
  });
});

describe('readWorkingCopy', () => {
  const base: RequestRecord = { id: 'r', project_id: 'p', collection_id: null, name: '', method: '', url: '' };

  it('falls back for missing or unreadable fields', () => {
    expect(readWorkingCopy({ ...base, params: '{"not":"a list"}', headers: 'oops', auth: '{"auth_data":{}}' })).toEqual({
      method: 'GET',
      url: '',
      body: '',
      body_type: 'none',
      params: [],
      headers: [],
      auth: { auth_type: 'none' },
    });
  });

  it('reads lists and auth given as JSON text', () => {
    const copy = readWorkingCopy({
      ...base,
      params: JSON.stringify([row('a', 'k', 'v')]),
      auth: JSON.stringify({ id: 'x', auth_type: 'bearer', auth_data: { token: 't' } }),
    });
    expect(copy.params[0]!.key).toBe('k');
    expect(copy.auth.auth_type).toBe('bearer');
    expect(authDataOf(copy.auth)).toEqual({ token: 't' });
  });

  it.each([['raw text'], [null], [['a']], ['{"token":"t"}']])('auth data %j', (data) => {
    const expected = data === '{"token":"t"}' ? { token: 't' } : {};
    expect(authDataOf({ auth_type: 'bearer', auth_data: data })).toEqual(expected);
  });
});
