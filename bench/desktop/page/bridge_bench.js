// Measures bridge round trips through the desktop window's message channel the same way the
// interface's WebKit carrier makes them: JSON text out, JSON text back, parsed in the page.
const calls = window.webkit.messageHandlers.lumotern;
const windowOps = window.webkit.messageHandlers.lumoternWindow;
let nextId = 1;

async function call(op, args) {
  const answer = JSON.parse(await calls.postMessage(JSON.stringify({ id: nextId++, op, args })));
  if (typeof answer.error === 'string') throw new Error(answer.error);
  return answer.result;
}

// The window is shown once the store is open; hidden pages also have their timers throttled.
function visible() {
  if (document.visibilityState === 'visible') return Promise.resolve();
  return new Promise((resolve) => document.addEventListener('visibilitychange', resolve, { once: true }));
}

function summary(times) {
  const sorted = [...times].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  return {
    count: sorted.length,
    median_ms: at(0.5),
    p90_ms: at(0.9),
    min_ms: sorted[0],
    max_ms: sorted[sorted.length - 1],
  };
}

// performance.now() is coarse in WebKit (about 1 ms), so quick calls are timed in groups and
// each group's mean stands for its calls.
async function timed(runs, op, args, check, group = 1) {
  const times = [];
  for (let i = 0; i < runs; i += group) {
    const start = performance.now();
    for (let j = 0; j < group; j++) check(await call(op, args));
    const each = (performance.now() - start) / group;
    for (let j = 0; j < group; j++) times.push(each);
  }
  return summary(times);
}

function expect(condition, message) {
  if (!condition) throw new Error(message);
}

const oneRow = (rows) => expect(rows.length === 1 && rows[0].one === 1, 'one-row select answered wrongly');
const BIG_TEXT = 20 * 1024 * 1024;

async function measure() {
  await visible();
  await timed(100, 'DBSelect', ['SELECT $1 AS one', [1]], oneRow);
  return {
    one_row_select: await timed(1000, 'DBSelect', ['SELECT $1 AS one', [1]], oneRow, 10),
    text_20mb_delivered: await timed(5, 'DBSelect', ['SELECT hex(zeroblob($1)) AS big', [BIG_TEXT / 2]], (rows) =>
      expect(rows[0].big.length === BIG_TEXT, '20 MB text arrived cut'),
    ),
    text_20mb_made_in_store_only: await timed(5, 'DBSelect', ['SELECT length(hex(zeroblob($1))) AS n', [BIG_TEXT / 2]], (rows) =>
      expect(rows[0].n === BIG_TEXT, 'store made the wrong length'),
    ),
  };
}

async function record(key, value) {
  await call('DBExecute', [
    'INSERT INTO settings(key, value) VALUES ($1, $2) ON CONFLICT(key) DO UPDATE SET value = excluded.value',
    [key, value],
  ]);
}

measure()
  .then((result) => record('bench_bridge', JSON.stringify(result)))
  .catch((reason) => record('bench_error', String(reason)))
  .finally(() => windowOps.postMessage('quit'));
