// Maps the scroll position of a LineViewer to the rows to draw. Browsers cap an element's
// height at a few million pixels, so beyond MAX_SCROLL_HEIGHT the scroll range stands for the
// rows proportionally instead of one pixel per pixel.
export const MAX_SCROLL_HEIGHT = 8_000_000;

export interface ScrollGeometry {
  rowCount: number;
  rowHeight: number;
  viewportHeight: number;
}

export function scrollHeightOf({ rowCount, rowHeight, viewportHeight }: ScrollGeometry): number {
  return Math.max(viewportHeight, Math.min(rowCount * rowHeight, MAX_SCROLL_HEIGHT));
}

function ranges(geometry: ScrollGeometry): { maxScroll: number; maxPosition: number; exact: boolean } {
  const { rowCount, rowHeight, viewportHeight } = geometry;
  const maxScroll = scrollHeightOf(geometry) - viewportHeight;
  const maxPosition = Math.max(0, rowCount - viewportHeight / rowHeight);
  return { maxScroll, maxPosition, exact: rowCount * rowHeight <= MAX_SCROLL_HEIGHT };
}

// The fractional row at the top of the viewport.
export function positionAt(scrollTop: number, geometry: ScrollGeometry): number {
  const { maxScroll, maxPosition, exact } = ranges(geometry);
  if (exact) return Math.min(scrollTop / geometry.rowHeight, maxPosition);
  return maxScroll > 0 ? (Math.min(scrollTop, maxScroll) / maxScroll) * maxPosition : 0;
}

export function scrollTopFor(position: number, geometry: ScrollGeometry): number {
  const { maxScroll, maxPosition, exact } = ranges(geometry);
  const clamped = Math.max(0, Math.min(position, maxPosition));
  if (exact) return clamped * geometry.rowHeight;
  return maxPosition > 0 ? (clamped / maxPosition) * maxScroll : 0;
}

export function atBottom(scrollTop: number, geometry: ScrollGeometry): boolean {
  const { maxScroll } = ranges(geometry);
  return maxScroll > 0 && scrollTop >= maxScroll - 1;
}

export interface DrawnWindow {
  first: number;
  last: number;
  offset: number;
}

// Rows to draw from position on, given each row's height (measured or estimated), and the
// offset of the first one; at the very bottom the last row is aligned with the viewport's end.
export function drawnWindow(scrollTop: number, geometry: ScrollGeometry, heightOf: (row: number) => number): DrawnWindow {
  const { rowCount, viewportHeight } = geometry;
  if (rowCount === 0) return { first: 0, last: -1, offset: 0 };
  if (atBottom(scrollTop, geometry)) {
    let first = rowCount - 1;
    let filled = heightOf(first);
    while (first > 0 && filled < viewportHeight) filled += heightOf(--first);
    return { first, last: rowCount - 1, offset: Math.min(0, viewportHeight - filled) };
  }
  const position = positionAt(scrollTop, geometry);
  const first = Math.min(rowCount - 1, Math.floor(position));
  const offset = -(position - first) * heightOf(first);
  let last = first;
  let filled = offset + heightOf(first);
  while (last < rowCount - 1 && filled < viewportHeight) filled += heightOf(++last);
  return { first, last, offset };
}
