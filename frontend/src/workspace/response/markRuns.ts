import type { TintKind, TintRun } from './tintLine';

export type MarkKind = 'none' | 'match' | 'current';

export interface MarkedPiece {
  text: string;
  kind: TintKind;
  mark: MarkKind;
}

export interface MarkRange {
  from: number;
  to: number;
  current: boolean;
}

// Lays find matches (offsets in the source line) over tinted runs; a run whose text was
// normalised is marked whole when a match touches it.
export function markRuns(runs: readonly TintRun[], ranges: readonly MarkRange[]): MarkedPiece[] {
  if (ranges.length === 0) return runs.map((run) => ({ text: run.text, kind: run.kind, mark: 'none' }));
  const pieces: MarkedPiece[] = [];
  for (const run of runs) {
    const touching = ranges.filter((range) => range.from < run.to && range.to > run.from);
    if (touching.length === 0) {
      pieces.push({ text: run.text, kind: run.kind, mark: 'none' });
      continue;
    }
    if (run.text.length !== run.to - run.from) {
      pieces.push({ text: run.text, kind: run.kind, mark: touching.some((range) => range.current) ? 'current' : 'match' });
      continue;
    }
    let at = run.from;
    for (const range of touching) {
      const from = Math.max(range.from, run.from);
      const to = Math.min(range.to, run.to);
      if (from > at) pieces.push({ text: run.text.slice(at - run.from, from - run.from), kind: run.kind, mark: 'none' });
      pieces.push({ text: run.text.slice(from - run.from, to - run.from), kind: run.kind, mark: range.current ? 'current' : 'match' });
      at = to;
    }
    if (at < run.to) pieces.push({ text: run.text.slice(at - run.from), kind: run.kind, mark: 'none' });
  }
  return pieces;
}
