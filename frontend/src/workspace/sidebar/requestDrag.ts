import type { CollisionDetection } from '@dnd-kit/core';
import type { RequestRecord } from '../../stores/RequestStore';
import { rankTargets, type Box } from './collision';
import type { DropTarget } from './dropDestination';

// Drop targets are ranked by how near their corners lie to the pointer.
export const pointerCornerCollision: CollisionDetection = ({ droppableContainers, droppableRects, pointerCoordinates }) => {
  const boxes: [(typeof droppableContainers)[number], Box][] = [];
  for (const container of droppableContainers) {
    const rect = droppableRects.get(container.id);
    if (rect) boxes.push([container, rect]);
  }
  return rankTargets(boxes, pointerCoordinates).map(({ id: container, distance }) => ({
    id: container.id,
    data: { droppableContainer: container, value: distance },
  }));
};

// The data each drop target carries, read back as the target it stands for.
export function dropTargetOf(data: Record<string, unknown> | undefined): DropTarget {
  switch (data?.type) {
    case 'Root':
      return { type: 'Root' };
    case 'RequestTarget':
      return { type: 'RequestTarget', folderId: (data.folderId as string | null) ?? null };
    case 'Folder':
      return { type: 'Folder', folderId: data.folderId as string };
    default:
      return null;
  }
}

export function draggedRequestOf(data: Record<string, unknown> | undefined): RequestRecord | null {
  return data?.type === 'Request' ? (data.request as RequestRecord) : null;
}
