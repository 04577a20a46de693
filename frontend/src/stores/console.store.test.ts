import { HISTORY_BODY_LIMIT_BYTES, truncateUtf8, useConsoleStore, type HistoryEntry } from './console.store';

function sent(index: number, body = ''): Omit<HistoryEntry, 'id'> {
  return {
    requestName: `Request ${index}`,
    method: 'GET',
    url: `http://127.0.0.1/items/${index}`,
    timestamp: index,
    status: 200,
    statusText: 'OK',
    time_ms: 5,
    responseBody: body,
    responseHeaders: {},
    isHtml: false,
  };
}

const initial = useConsoleStore.getState();
beforeEach(() => useConsoleStore.setState(initial, true));

describe('ConsoleStore', () => {
  it('puts each send first with a fresh id, and the 201st drops the oldest', () => {
    const { push } = useConsoleStore.getState();
    for (let i = 1; i <= 200; i += 1) push(sent(i));
    const full = useConsoleStore.getState().entries;
    expect(full).toHaveLength(200);
    expect(full[199].requestName).toBe('Request 1');

    push(sent(201));
    const entries = useConsoleStore.getState().entries;
    expect(entries).toHaveLength(200);
    expect(entries[0].requestName).toBe('Request 201');
    expect(entries[199].requestName).toBe('Request 2');
    expect(new Set(entries.map((entry) => entry.id)).size).toBe(200);
    expect(entries[0].id).toMatch(/^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
    // The list seen before is a different object and still as it was.
    expect(full).toHaveLength(200);
    expect(full[0].requestName).toBe('Request 200');
  });

  it('clear empties the list', () => {
    useConsoleStore.getState().push(sent(1));
    useConsoleStore.getState().clear();
    expect(useConsoleStore.getState().entries).toEqual([]);
  });

  it('keeps only the first 64 KiB of a body', () => {
    const big = 'a'.repeat(HISTORY_BODY_LIMIT_BYTES + 10);
    useConsoleStore.getState().push(sent(1, big));
    expect(useConsoleStore.getState().entries[0].responseBody).toBe(big.slice(0, HISTORY_BODY_LIMIT_BYTES));
    useConsoleStore.getState().push(sent(2, 'small {"ok":true}'));
    expect(useConsoleStore.getState().entries[0].responseBody).toBe('small {"ok":true}');
  });
});

describe('truncateUtf8', () => {
  it.each([
    ['fits', 'héllo', 16, 'héllo'],
    ['cut between characters', 'abcdef'.repeat(10), 4, 'abcd'],
    // "é" is 2 bytes: a cut in its middle leaves it out.
    ['two-byte character at the cut', 'aé', 2, 'a'],
    ['three-byte character at the cut', 'ab€', 4, 'ab'],
    // An emoji is 4 bytes and 2 UTF-16 units.
    ['four-byte character at the cut', '😀😀', 7, '😀'],
    ['exact fit', '😀😀', 8, '😀😀'],
    // Longer than the limit in units: only the head is encoded, and a pair cut there stays out.
    ['pair split by the head', 'a😀b', 2, 'a'],
    ['ASCII head of a longer text', 'abc😀', 3, 'abc'],
    ['pairs in a longer text', '😀😀x', 4, '😀'],
  ])('%s', (_label, text, limit, expected) => {
    const cut = truncateUtf8(text, limit);
    expect(cut).toBe(expected);
    expect(new TextEncoder().encode(cut).length).toBeLessThanOrEqual(limit);
  });
});
