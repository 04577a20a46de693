// What Tab can reach inside a dialog: embedded frames and media count, as they take the focus too.
const FOCUSABLE = [
  'button:not(:disabled)',
  'a[href]',
  'input:not(:disabled)',
  'select:not(:disabled)',
  'textarea:not(:disabled)',
  'iframe',
  'embed',
  'object',
  'video[controls]',
  '[tabindex]:not([tabindex="-1"])',
].join(', ');

interface TabPress {
  key: string;
  shiftKey: boolean;
  preventDefault(): void;
}

// Keeps Tab inside the container: past the last control it comes back to the first, and the
// other way with Shift. Focus on the container itself or outside it counts as before the first.
export function cycleFocusInside(container: HTMLElement, event: TabPress): void {
  if (event.key !== 'Tab') return;
  const focusable = Array.from(container.querySelectorAll<HTMLElement>(FOCUSABLE));
  if (focusable.length === 0) return;
  const first = focusable[0];
  const last = focusable[focusable.length - 1];
  const active = document.activeElement;
  const onAControl = active instanceof Node && active !== container && container.contains(active);
  if (event.shiftKey && (active === first || !onAControl)) {
    event.preventDefault();
    last.focus();
  } else if (!event.shiftKey && (active === last || !onAControl)) {
    event.preventDefault();
    first.focus();
  }
}
