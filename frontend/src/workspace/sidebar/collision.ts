// Which drop target wins under the pointer: among the targets whose box holds the pointer, the
// one whose four corners lie nearest to it on average.
export interface Point {
  x: number;
  y: number;
}

export interface Box {
  left: number;
  top: number;
  width: number;
  height: number;
}

export function holdsPoint(box: Box, point: Point): boolean {
  return (
    point.x >= box.left && point.x <= box.left + box.width && point.y >= box.top && point.y <= box.top + box.height
  );
}

export function meanCornerDistance(box: Box, point: Point): number {
  const right = box.left + box.width;
  const bottom = box.top + box.height;
  const corners: Point[] = [
    { x: box.left, y: box.top },
    { x: right, y: box.top },
    { x: box.left, y: bottom },
    { x: right, y: bottom },
  ];
  return corners.reduce((sum, corner) => sum + Math.hypot(corner.x - point.x, corner.y - point.y), 0) / 4;
}

// Targets holding the pointer, nearest first; empty when none does.
export function rankTargets<Id>(targets: Iterable<[Id, Box]>, pointer: Point | null): { id: Id; distance: number }[] {
  if (pointer === null) return [];
  const ranked: { id: Id; distance: number }[] = [];
  for (const [id, box] of targets) {
    if (holdsPoint(box, pointer)) ranked.push({ id, distance: meanCornerDistance(box, pointer) });
  }
  return ranked.sort((a, b) => a.distance - b.distance);
}
