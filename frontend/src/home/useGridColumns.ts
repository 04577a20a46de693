import { useSyncExternalStore } from 'react';

// The same steps as the grid's width rules: one column, two from 640 units, three from 1280.
const TWO_COLUMNS = '(min-width: 640px)';
const THREE_COLUMNS = '(min-width: 1280px)';

function columnCount(): number {
  if (typeof window.matchMedia !== 'function') return 1;
  if (window.matchMedia(THREE_COLUMNS).matches) return 3;
  return window.matchMedia(TWO_COLUMNS).matches ? 2 : 1;
}

function subscribe(onChange: () => void): () => void {
  if (typeof window.matchMedia !== 'function') return () => {};
  const queries = [window.matchMedia(TWO_COLUMNS), window.matchMedia(THREE_COLUMNS)];
  for (const query of queries) query.addEventListener('change', onChange);
  return () => {
    for (const query of queries) query.removeEventListener('change', onChange);
  };
}

export function useGridColumns(): number {
  return useSyncExternalStore(subscribe, columnCount);
}
