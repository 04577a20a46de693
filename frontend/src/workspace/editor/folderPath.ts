import type { CollectionRecord } from '../../stores/RequestStore';

// Folder names from the outermost to the request's own; a loop or an unknown id ends the walk.
export function folderPath(collectionId: string | null | undefined, folders: readonly CollectionRecord[]): CollectionRecord[] {
  const byId = new Map(folders.map((folder) => [folder.id, folder]));
  const seen = new Set<string>();
  const path: CollectionRecord[] = [];
  let id = collectionId ?? null;
  while (id !== null && !seen.has(id)) {
    seen.add(id);
    const folder = byId.get(id);
    if (!folder) break;
    path.unshift(folder);
    id = folder.parent_id;
  }
  return path;
}
