// Where a released request goes, from what lies under the pointer.
export type DropTarget =
  | { type: 'Root' }
  | { type: 'RequestTarget'; folderId: string | null }
  | { type: 'Folder'; folderId: string }
  | null;

// undefined: leave the request where it is.
export function dropDestination(currentFolderId: string | null, target: DropTarget): string | null | undefined {
  let destination: string | null;
  if (target === null) {
    if (currentFolderId === null) return undefined;
    destination = null;
  } else if (target.type === 'Root') {
    destination = null;
  } else {
    destination = target.folderId;
  }
  return destination === currentFolderId ? undefined : destination;
}
