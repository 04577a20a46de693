import { useEffect, useRef, type HTMLAttributes } from 'react';

interface OutsideDismissProps extends HTMLAttributes<HTMLDivElement> {
  isOpen: boolean;
  onDismiss: () => void;
  closeOnEscape?: boolean;
}

function focusIfLost(element: HTMLElement): void {
  const active = document.activeElement;
  if (active === null || active === document.body) element.focus();
}

// A box that calls onDismiss, while open, on a press outside it or on Escape.
export function OutsideDismiss({ isOpen, onDismiss, closeOnEscape = true, children, ...boxProps }: OutsideDismissProps) {
  const boxRef = useRef<HTMLDivElement>(null);
  const latestDismiss = useRef(onDismiss);
  latestDismiss.current = onDismiss;

  useEffect(() => {
    if (!isOpen) return undefined;
    const onPress = (event: MouseEvent) => {
      const box = boxRef.current;
      if (box && event.target instanceof Node && !box.contains(event.target)) latestDismiss.current();
    };
    const onKey = (event: KeyboardEvent) => {
      if (!closeOnEscape || event.key !== 'Escape') return;
      const opener = boxRef.current?.querySelector<HTMLElement>('[aria-expanded="true"]') ?? null;
      latestDismiss.current();
      // Focus inside the popup that just closed would fall back to the page: hand it to the popup's button.
      if (opener) setTimeout(() => focusIfLost(opener), 0);
    };
    document.addEventListener('mousedown', onPress);
    document.addEventListener('keydown', onKey);
    return () => {
      document.removeEventListener('mousedown', onPress);
      document.removeEventListener('keydown', onKey);
    };
  }, [isOpen, closeOnEscape]);

  return (
    <div ref={boxRef} {...boxProps}>
      {children}
    </div>
  );
}
