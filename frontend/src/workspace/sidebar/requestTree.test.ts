import type { CollectionRecord, RequestRecord } from '../../stores/RequestStore';
import { buildTreeRows, filterRequests, indexTree, type TreeRow } from './requestTree';

const folder = (id: string, parent_id: string | null = null): CollectionRecord => ({
  id,
  project_id: 'p',
  parent_id,
  name: id,
});
const request = (id: string, collection_id: string | null, fields: Partial<RequestRecord> = {}): RequestRecord => ({
  id,
  project_id: 'p',
  collection_id,
  name: id,
  method: 'GET',
  url: '',
  ...fields,
});

// Each row as "  " per depth, then the folder's id with its state, or the request's id.
function outline(rows: TreeRow[]): string[] {
  return rows.map((row) =>
    row.kind === 'folder'
      ? `${'  '.repeat(row.depth)}${row.folder.id}${row.expanded ? '/' : '+'}`
      : `${'  '.repeat(row.depth)}${row.request.id}`,
  );
}

describe('buildTreeRows', () => {
  const folders = [folder('users'), folder('admin', 'users'), folder('orders'), folder('deep', 'admin')];
  const requests = [
    request('r-root', null),
    request('r-users', 'users'),
    request('r-admin', 'admin'),
    request('r-root2', null),
  ];

  it('puts folders first, then root requests, each in their own order; collapsed folders hide their content', () => {
    expect(outline(buildTreeRows(indexTree(folders, requests), {}, ''))).toEqual(['users+', 'orders+', 'r-root', 'r-root2']);
  });

  it('shows subfolders before requests inside an expanded folder, nested by depth', () => {
    expect(outline(buildTreeRows(indexTree(folders, requests), { users: true, admin: true }, ''))).toEqual([
      'users/',
      '  admin/',
      '    deep+',
      '    r-admin',
      '  r-users',
      'orders+',
      'r-root',
      'r-root2',
    ]);
  });

  it('hides a collapsed subfolder content even when its parent is expanded', () => {
    expect(outline(buildTreeRows(indexTree(folders, requests), { users: true, admin: false }, ''))).toEqual([
      'users/',
      '  admin+',
      '  r-users',
      'orders+',
      'r-root',
      'r-root2',
    ]);
  });

  it('hides requests in unknown folders, folders under unknown parents and folders whose parents form a loop', () => {
    const broken = [folder('a'), folder('orphan', 'gone'), folder('loop1', 'loop2'), folder('loop2', 'loop1'), folder('self', 'self')];
    const list = [request('lost', 'gone'), request('in-orphan', 'orphan'), request('in-loop', 'loop1'), request('fine', 'a')];
    expect(
      outline(buildTreeRows(indexTree(broken, list), { a: true, orphan: true, loop1: true, loop2: true, self: true }, '')),
    ).toEqual(['a/', '  fine']);
  });

  it('searches inside open folders, keeps every folder and keeps matches in closed folders hidden', () => {
    const tree = indexTree(folders, [...requests, request('r-users-list', 'users', { name: 'list' })]);
    expect(outline(buildTreeRows(tree, { users: true }, 'admin'))).toEqual(['users/', '  admin+', 'orders+']);
    expect(outline(buildTreeRows(tree, { users: true, admin: true }, 'admin'))).toEqual([
      'users/',
      '  admin/',
      '    deep+',
      '    r-admin',
      'orders+',
    ]);
    expect(outline(buildTreeRows(tree, { users: true }, 'r-'))).toEqual([
      'users/',
      '  admin+',
      '  r-users',
      'orders+',
      'r-root',
      'r-root2',
    ]);
  });
});

describe('filterRequests', () => {
  const list = [
    request('1', null, { name: 'List Users', method: 'GET', url: '{{baseUrl}}/users' }),
    request('2', null, { name: '', method: 'POST', url: '{{baseUrl}}/orders' }),
    request('3', null, { name: 'Untitled Request', method: 'DELETE', url: 'https://x/items' }),
  ];
  it.each([
    ['', ['1', '2', '3']],
    ['   ', ['1', '2', '3']],
    ['users', ['1']],
    ['USERS', ['1']],
    ['post', ['2']],
    ['del', ['3']],
    // The label "POST /orders" is derived, not stored: only stored fields are searched.
    ['post /orders', []],
    // Blanks around the text are part of what is searched for.
    ['users ', []],
    ['list users', ['1']],
    ['untitled', ['3']],
  ])('%j keeps %j', (text, ids) => {
    expect(filterRequests(list, text).map((r) => r.id)).toEqual(ids);
  });

  it('typing on, deleting back and a changed list each give the full answer', () => {
    const typed = ['u', 'us', 'user', 'users', 'user', 'o', 'or'].map((text) => filterRequests(list, text).map((r) => r.id));
    expect(typed).toEqual([['1', '2', '3'], ['1'], ['1'], ['1'], ['1'], ['2'], ['2']]);
    const grown = [...list, request('4', null, { name: 'users again', method: 'GET', url: '' })];
    expect(filterRequests(list, 'users').map((r) => r.id)).toEqual(['1']);
    expect(filterRequests(grown, 'users').map((r) => r.id)).toEqual(['1', '4']);
  });

  it('a text never spans two fields', () => {
    expect(filterRequests(list, 'users\u0000get').map((r) => r.id)).toEqual([]);
    expect(filterRequests(list, 'userspost').map((r) => r.id)).toEqual([]);
  });
});
