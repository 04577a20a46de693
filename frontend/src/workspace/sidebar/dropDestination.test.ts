import { dropDestination, type DropTarget } from './dropDestination';

describe('dropDestination', () => {
  it.each<[string, string | null, DropTarget, string | null | undefined]>([
    ['root zone from a folder', 'f1', { type: 'Root' }, null],
    ['root zone from the root', null, { type: 'Root' }, undefined],
    ['another request row in a folder', null, { type: 'RequestTarget', folderId: 'f2' }, 'f2'],
    ['a root request row from a folder', 'f1', { type: 'RequestTarget', folderId: null }, null],
    ['its own row (same folder)', 'f1', { type: 'RequestTarget', folderId: 'f1' }, undefined],
    ['its own folder', 'f1', { type: 'Folder', folderId: 'f1' }, undefined],
    ['another folder', 'f1', { type: 'Folder', folderId: 'f2' }, 'f2'],
    ['no target from a folder', 'f1', null, null],
    ['no target from the root', null, null, undefined],
  ])('%s', (_case, current, target, expected) => {
    expect(dropDestination(current, target)).toBe(expected);
  });
});
