import { Fragment, useLayoutEffect, useRef, useState, type ReactNode, type RefObject } from 'react';
import { useVirtualizer } from '@tanstack/react-virtual';
import { useGridColumns } from './useGridColumns';

interface ProjectGridProps<T> {
  items: readonly T[];
  // The element that scrolls the home view; the grid only draws the rows in its view.
  scroller: HTMLElement | null;
  // The first cell, before the items.
  leading: ReactNode;
  itemKey: (item: T) => string;
  renderItem: (item: T) => ReactNode;
}

// A card row with its gap below it; rows are measured once drawn.
const ESTIMATED_ROW_HEIGHT = 218;

// Where the grid starts inside the scrolled content, kept current as the content above it reflows.
// Offsets, not screen boxes: the section around the grid slides in with a transform at first.
function offsetWithin(element: HTMLElement, scroller: HTMLElement): number {
  let top = 0;
  let current: Element | null = element;
  while (current instanceof HTMLElement && current !== scroller) {
    top += current.offsetTop;
    current = current.offsetParent;
  }
  return current === scroller ? top : element.getBoundingClientRect().top - scroller.getBoundingClientRect().top + scroller.scrollTop;
}

function useOffsetInScroller(gridRef: RefObject<HTMLElement | null>, scroller: HTMLElement | null): number {
  const [offset, setOffset] = useState(0);
  useLayoutEffect(() => {
    const grid = gridRef.current;
    if (!grid || !scroller) return undefined;
    const measure = () => {
      const next = offsetWithin(grid, scroller);
      setOffset((current) => (Math.abs(current - next) < 0.5 ? current : next));
    };
    measure();
    if (typeof ResizeObserver !== 'function') return undefined;
    const observer = new ResizeObserver(measure);
    observer.observe(scroller);
    if (scroller.firstElementChild) observer.observe(scroller.firstElementChild);
    return () => observer.disconnect();
  }, [gridRef, scroller]);
  return offset;
}

export function ProjectGrid<T>({ items, scroller, leading, itemKey, renderItem }: ProjectGridProps<T>) {
  const columns = useGridColumns();
  const gridRef = useRef<HTMLDivElement>(null);
  const offset = useOffsetInScroller(gridRef, scroller);
  const cellCount = items.length + 1;
  const rowCount = Math.ceil(cellCount / columns);

  const rows = useVirtualizer({
    count: rowCount,
    getScrollElement: () => scroller,
    estimateSize: () => ESTIMATED_ROW_HEIGHT,
    overscan: 2,
    scrollMargin: offset,
  });

  const cellsOfRow = (row: number): ReactNode[] => {
    const cells: ReactNode[] = [];
    for (let cell = row * columns; cell < Math.min((row + 1) * columns, cellCount); cell += 1) {
      if (cell === 0) {
        cells.push(<Fragment key="leading">{leading}</Fragment>);
      } else {
        const item = items[cell - 1];
        cells.push(<Fragment key={itemKey(item)}>{renderItem(item)}</Fragment>);
      }
    }
    return cells;
  };

  return (
    <div ref={gridRef} className="project-grid" style={{ height: rows.getTotalSize() }}>
      {rows.getVirtualItems().map((row) => (
        <div
          key={row.key}
          ref={rows.measureElement}
          data-index={row.index}
          className="project-grid-row"
          style={{ gridTemplateColumns: `repeat(${columns}, minmax(0, 1fr))`, transform: `translateY(${row.start - offset}px)` }}
        >
          {cellsOfRow(row.index)}
        </div>
      ))}
    </div>
  );
}
