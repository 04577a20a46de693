import { assembleRequest, completeScheme } from './assembleRequest';

describe('completeScheme', () => {
  it.each([
    ['api.test:8080/v1', 'https://api.test:8080/v1'],
    ['HTTP://api.test/', 'HTTP://api.test/'],
    ['hTtPs://api.test/', 'hTtPs://api.test/'],
    ['ftp://api.test/', 'https://ftp://api.test/'],
    ['', ''],
  ])('%s', (url, expected) => {
    expect(completeScheme(url)).toBe(expected);
  });
});

describe('assembleRequest', () => {
  it('leaves header names differing in case as separate entries, a later exact name replacing an earlier one', () => {
    const headers = JSON.stringify([
      { key: 'X-A', value: '1', is_active: 1 },
      { key: 'x-a', value: '2', is_active: 1 },
      { key: 'X-A', value: '3', is_active: 1 },
    ]);
    expect(assembleRequest({ method: 'GET', url: 'http://h/', headers }, new Map()).headers).toEqual({ 'X-A': '3', 'x-a': '2' });
  });

  it('turns an unreadable form-data body into an empty list and keeps a non-list one as substituted text', () => {
    const resolved = new Map([['v', 'x']]);
    expect(assembleRequest({ method: 'POST', url: 'http://h/', body_type: 'form-data', body: '[broken' }, resolved).body).toBe('[]');
    expect(assembleRequest({ method: 'POST', url: 'http://h/', body_type: 'form-data', body: '{"a":"{{v}}"}' }, resolved).body).toBe('{"a":"x"}');
  });
});
