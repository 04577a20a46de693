const COLOR_RANGE = 16_777_215; // 0..16777214 inclusive

// Unbiased draw from the secure source: values in the ragged top of the 32-bit range are redrawn.
export function drawProjectColor(randomSource: (buffer: Uint32Array) => Uint32Array = (b) => crypto.getRandomValues(b)): string {
  const limit = Math.floor(0x1_0000_0000 / COLOR_RANGE) * COLOR_RANGE;
  const buffer = new Uint32Array(1);
  for (;;) {
    const [drawn] = randomSource(buffer);
    if (drawn < limit) return `#${(drawn % COLOR_RANGE).toString(16).padStart(6, '0')}`;
  }
}
