import { requestDisplayName, requestDisplayPath } from './requestDisplay';

describe('requestDisplayPath', () => {
  it.each([
    ['', ''],
    ['{{baseUrl}}/users?page=2', '/users'],
    ['{{ base-url.v2 }}/a/b#frag', '/a/b'],
    ['  {{baseUrl}}/trimmed  ', '/trimmed'],
    ['{{baseUrl}}', ''],
    ['{{baseUrl}}/', '/'],
    ['items/list?page=2#top', '/items/list'],
    ['https://api.example.com/v1/users?x=1', '/v1/users'],
    ['HTTP://Example.com/Case', '/Case'],
    ['https://example.com', '/'],
    ['https://exa mple.com/broken/path?q', '/broken/path'],
    ['http://{{host}}/users', '/users'],
    ['{{a}}{{b}}/x', '/{{b}}/x'],
    ['ftp://host/file', '/ftp://host/file'],
    ['?only=query', ''],
  ])('%j gives %j', (url, expected) => {
    expect(requestDisplayPath(url)).toBe(expected);
  });
});

describe('requestDisplayName', () => {
  it.each([
    [{ name: 'List users', method: 'GET', url: '{{baseUrl}}/users' }, 'List users'],
    [{ name: '', method: 'POST', url: '{{baseUrl}}/users?page=2' }, 'POST /users'],
    [{ name: '', method: 'GET', url: '{{baseUrl}}/' }, 'Untitled Request'],
    [{ name: '  ', method: 'GET', url: '' }, 'Untitled Request'],
    [{ name: 'Untitled Request', method: 'PUT', url: 'https://h/items/1' }, 'PUT /items/1'],
    [{ name: 'Untitled Request', method: 'PUT', url: '' }, 'Untitled Request'],
    [{ name: '', method: '', url: 'users' }, 'GET /users'],
    [{ name: '  padded  ', method: 'GET', url: '/x' }, 'padded'],
  ])('%j is labelled %j', (request, expected) => {
    expect(requestDisplayName(request)).toBe(expected);
  });
});
