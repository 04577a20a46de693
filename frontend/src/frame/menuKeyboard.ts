import type { KeyboardEvent } from 'react';

const ITEMS = ['menuitem', 'menuitemradio', 'menuitemcheckbox']
  .map((role) => `[role="${role}"]:not(:disabled)`)
  .join(', ');

function nextIndex(key: string, current: number, count: number): number | null {
  switch (key) {
    case 'ArrowDown':
      return current < 0 ? 0 : (current + 1) % count;
    case 'ArrowUp':
      return current < 0 ? count - 1 : (current - 1 + count) % count;
    case 'Home':
      return 0;
    case 'End':
      return count - 1;
    default:
      return null;
  }
}

// Bound to the box that holds a menu's button and its open menu: the arrow keys (and Home, End)
// move the focus through the menu's entries, from the button as well; Enter on an entry chooses it.
export function moveMenuFocus(event: KeyboardEvent<HTMLElement>): void {
  const menu = event.currentTarget.querySelector('[role="menu"]');
  if (!menu) return;
  const items = Array.from(menu.querySelectorAll<HTMLElement>(ITEMS));
  const target = nextIndex(event.key, items.indexOf(document.activeElement as HTMLElement), items.length);
  if (target === null || items.length === 0) return;
  event.preventDefault();
  items[target].focus();
  items[target].scrollIntoView?.({ block: 'nearest' });
}
