function escapeForPattern(text: string): string {
  return text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
}

// Start offsets of every case-insensitive occurrence of query in text, in order.
export function findMatches(text: string, query: string): Uint32Array {
  if (query === '') return new Uint32Array(0);
  const pattern = new RegExp(escapeForPattern(query), 'gi');
  let found = new Uint32Array(256);
  let count = 0;
  for (let match = pattern.exec(text); match !== null; match = pattern.exec(text)) {
    if (count === found.length) {
      const grown = new Uint32Array(found.length * 2);
      grown.set(found);
      found = grown;
    }
    found[count++] = match.index;
  }
  return found.slice(0, count);
}

// Index of the first match at or after offset (matches.length when none).
export function firstMatchFrom(matches: Uint32Array, offset: number): number {
  let low = 0;
  let high = matches.length;
  while (low < high) {
    const middle = (low + high) >> 1;
    if (matches[middle] < offset) low = middle + 1;
    else high = middle;
  }
  return low;
}
