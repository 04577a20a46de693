import { useCallback, useEffect, useRef, useState, type MouseEvent as ReactMouseEvent, type RefObject } from 'react';

export const INITIAL_SIDEBAR_WIDTH = 256;
const MIN_EXCLUSIVE = 200;
const MAX_EXCLUSIVE = 600;

// A width is taken only strictly between the limits; otherwise the last accepted one stays.
export function acceptedWidth(current: number, proposed: number): number {
  return proposed > MIN_EXCLUSIVE && proposed < MAX_EXCLUSIVE ? proposed : current;
}

// Dragging the sidebar's edge: the width follows the pointer's distance from the sidebar's left edge.
export function useSidebarResize(sidebarRef: RefObject<HTMLElement | null>) {
  const [width, setWidth] = useState(INITIAL_SIDEBAR_WIDTH);
  const [resizing, setResizing] = useState(false);
  const left = useRef(0);

  const startResize = useCallback(
    (event: ReactMouseEvent) => {
      if (event.button !== 0) return;
      event.preventDefault();
      window.getSelection()?.removeAllRanges();
      left.current = sidebarRef.current?.getBoundingClientRect().left ?? 0;
      setResizing(true);
    },
    [sidebarRef],
  );

  useEffect(() => {
    if (!resizing) return undefined;
    const body = document.body.style;
    const previous = { cursor: body.cursor, userSelect: body.userSelect };
    body.cursor = 'col-resize';
    body.userSelect = 'none';
    const onMove = (event: MouseEvent) => setWidth((current) => acceptedWidth(current, event.clientX - left.current));
    const onUp = () => setResizing(false);
    window.addEventListener('mousemove', onMove);
    window.addEventListener('mouseup', onUp);
    return () => {
      window.removeEventListener('mousemove', onMove);
      window.removeEventListener('mouseup', onUp);
      body.cursor = previous.cursor;
      body.userSelect = previous.userSelect;
    };
  }, [resizing]);

  return { width, resizing, startResize };
}
