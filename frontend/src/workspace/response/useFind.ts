import { useEffect, useState } from 'react';
import { firstMatchFrom } from './findMatches';
import type { LineModel } from './lineModel';

export interface FindState {
  open: boolean;
  query: string;
  // Null while the search runs.
  matches: Uint32Array | null;
  current: number;
  focusSignal: number;
}

const SEARCH_DELAY_MS = 120;

// The find field of a LineViewer: searches the whole formatted body through the model.
export function useFind(model: LineModel, viewTopOffset: () => number) {
  const [find, setFind] = useState<FindState>({ open: false, query: '', matches: new Uint32Array(0), current: 0, focusSignal: 0 });

  useEffect(() => {
    if (!find.open || find.query === '') return undefined;
    let current = true;
    const timer = setTimeout(() => {
      void model.find(find.query).then((matches) => {
        if (!current) return;
        const from = firstMatchFrom(matches, viewTopOffset());
        setFind((state) => ({ ...state, matches, current: from < matches.length ? from : 0 }));
      });
    }, SEARCH_DELAY_MS);
    return () => {
      current = false;
      clearTimeout(timer);
    };
    // viewTopOffset is read once, when the search ends.
  }, [model, find.open, find.query]);

  return {
    find,
    open: () => setFind((state) => ({ ...state, open: true, focusSignal: state.focusSignal + 1 })),
    close: () => setFind((state) => ({ ...state, open: false })),
    setQuery: (query: string) => setFind((state) => ({ ...state, query, matches: query === '' ? new Uint32Array(0) : null, current: 0 })),
    move: (step: 1 | -1) =>
      setFind((state) => {
        const total = state.matches?.length ?? 0;
        if (total === 0) return state;
        return { ...state, current: (state.current + step + total) % total };
      }),
  };
}
