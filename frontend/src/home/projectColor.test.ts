import { drawProjectColor } from './projectColor';

function fixedSource(...values: number[]) {
  const queue = [...values];
  return (buffer: Uint32Array) => {
    buffer[0] = queue.shift() ?? 0;
    return buffer;
  };
}

describe('drawProjectColor', () => {
  it.each([
    [0, '#000000'],
    [10, '#00000a'],
    [16_777_214, '#fffffe'],
    [16_777_215, '#000000'],
  ])('maps %d to %s', (drawn, color) => {
    expect(drawProjectColor(fixedSource(drawn))).toBe(color);
  });

  it('redraws values from the uneven top of the range', () => {
    expect(drawProjectColor(fixedSource(0xffff_ffff, 255))).toBe('#0000ff');
  });

  it('always gives six lower-case hex digits from the secure source', () => {
    for (let i = 0; i < 50; i += 1) expect(drawProjectColor()).toMatch(/^#[0-9a-f]{6}$/);
  });
});
