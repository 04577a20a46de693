import { rankTargets, type Box } from './collision';

const row = (top: number, left = 0, width = 200, height = 30): Box => ({ left, top, width, height });

describe('rankTargets', () => {
  it('ignores targets that do not hold the pointer', () => {
    expect(rankTargets([['a', row(0)], ['b', row(40)]], { x: 10, y: 35 })).toEqual([]);
  });

  it('yields nothing without a pointer', () => {
    expect(rankTargets([['a', row(0)]], null)).toEqual([]);
  });

  it('prefers, of nested targets, the one whose corners are nearest on average', () => {
    // A folder header row inside a taller zone: the smaller box wins for a pointer inside both.
    const ranked = rankTargets(
      [
        ['zone', { left: 0, top: 0, width: 200, height: 300 }],
        ['folder', row(100)],
      ],
      { x: 100, y: 115 },
    );
    expect(ranked.map((entry) => entry.id)).toEqual(['folder', 'zone']);
  });

  it('counts the edge of a box as inside', () => {
    expect(rankTargets([['a', row(0)]], { x: 200, y: 30 }).map((entry) => entry.id)).toEqual(['a']);
  });
});
