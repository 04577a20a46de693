import { useEffect, useRef, useState, type PointerEvent } from 'react';
import { clampPanelHeight, START_HEIGHT } from './panelHeight';

// The panel height, dragged from the handle above it: moving the pointer up makes the panel taller.
export function useResizeHandle(pageOf: () => HTMLElement | null) {
  const [height, setHeight] = useState(START_HEIGHT);
  const [dragging, setDragging] = useState(false);
  const drag = useRef<{ startY: number; startHeight: number } | null>(null);

  useEffect(() => {
    if (!dragging) return undefined;
    const onMove = (event: globalThis.PointerEvent) => {
      if (!drag.current) return;
      const pageHeight = pageOf()?.getBoundingClientRect().height ?? null;
      setHeight(clampPanelHeight(drag.current.startHeight + drag.current.startY - event.clientY, pageHeight));
    };
    const onUp = () => {
      drag.current = null;
      setDragging(false);
    };
    const body = document.body;
    const cursor = body.style.cursor;
    const select = body.style.userSelect;
    body.style.cursor = 'row-resize';
    body.style.userSelect = 'none';
    window.addEventListener('pointermove', onMove);
    window.addEventListener('pointerup', onUp);
    window.addEventListener('pointercancel', onUp);
    return () => {
      body.style.cursor = cursor;
      body.style.userSelect = select;
      window.removeEventListener('pointermove', onMove);
      window.removeEventListener('pointerup', onUp);
      window.removeEventListener('pointercancel', onUp);
    };
  }, [dragging, pageOf]);

  const onPointerDown = (event: PointerEvent<HTMLElement>) => {
    if (event.button !== 0) return;
    event.preventDefault();
    window.getSelection()?.removeAllRanges();
    drag.current = { startY: event.clientY, startHeight: height };
    setDragging(true);
  };

  return { height, dragging, onPointerDown };
}
