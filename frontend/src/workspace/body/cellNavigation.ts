import type { KeyboardEvent } from 'react';

// Tab and Shift+Tab move between the key and value cells of a table (marked data-nav-cell inside
// data-nav-table); past the first or last cell the browser's own order applies.
export function moveBetweenCells(event: KeyboardEvent<HTMLElement>): void {
  if (event.key !== 'Tab' || event.ctrlKey || event.altKey || event.metaKey) return;
  const table = event.currentTarget.closest('[data-nav-table]');
  if (!table) return;
  const cells = Array.from(table.querySelectorAll<HTMLElement>('[data-nav-cell]'));
  const index = cells.indexOf(event.currentTarget);
  const next = cells[index + (event.shiftKey ? -1 : 1)];
  if (index === -1 || !next) return;
  event.preventDefault();
  next.focus();
}
