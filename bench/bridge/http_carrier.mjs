// Bridge over the browser-mode HTTP carrier: round trip of a one-row DBSelect and delivery of
// large text results, from Node and from a page in Chromium. Run by hand:
//   node bench/bridge/http_carrier.mjs [path/to/lumotern-web]
import { launchChromium, median, nodeCaller, percentile, startHost } from '../lib/lumotern.mjs';

const ROUND_TRIPS = 1000;
const LARGE_REPEATS = 5;
const LARGE_SIZES_MB = [20, 100];

// Runs inside the page: the same request the interface's HTTP carrier makes.
async function pageRoundTrips({ token, count }) {
  const times = [];
  for (let i = 0; i < count; i++) {
    const start = performance.now();
    const response = await fetch('/bridge', {
      method: 'POST',
      headers: { 'Content-Type': 'application/json', 'X-Lumotern-Token': token },
      body: JSON.stringify({ id: i, op: 'DBSelect', args: ['SELECT id, name FROM bench_one', []] }),
    });
    const answer = await response.json();
    if (answer.result.length !== 1) throw new Error('expected one row');
    times.push(performance.now() - start);
  }
  return times;
}

async function pageLargeSelect({ token, repeats }) {
  const times = [];
  let length = 0;
  for (let i = 0; i < repeats; i++) {
    const start = performance.now();
    const response = await fetch('/bridge', {
      method: 'POST',
      headers: { 'Content-Type': 'application/json', 'X-Lumotern-Token': token },
      body: JSON.stringify({ id: i, op: 'DBSelect', args: ['SELECT body FROM bench_large', []] }),
    });
    const answer = await response.json();
    length = answer.result[0].body.length;
    times.push(performance.now() - start);
  }
  return { times, length };
}

function report(label, times) {
  console.log(`${label}: median ${median(times).toFixed(3)} ms, p95 ${percentile(times, 95).toFixed(3)} ms (n=${times.length})`);
}

const host = await startHost();
const browser = await launchChromium();
try {
  const call = nodeCaller(host.origin, host.token);
  await call('DBExecute', ['CREATE TABLE bench_one (id TEXT, name TEXT)', []]);
  await call('DBExecute', ['INSERT INTO bench_one VALUES ($1, $2)', ['a1b2c3', 'one row']]);

  const nodeTimes = [];
  for (let i = 0; i < ROUND_TRIPS; i++) {
    const start = performance.now();
    await call('DBSelect', ['SELECT id, name FROM bench_one', []]);
    nodeTimes.push(performance.now() - start);
  }
  report(`one-row DBSelect round trip, Node fetch, ${ROUND_TRIPS} calls`, nodeTimes);

  // The carrier alone: an operation the host rejects before touching the store.
  const carrierTimes = [];
  for (let i = 0; i < ROUND_TRIPS; i++) {
    const start = performance.now();
    await call('NoSuchOperation', []).catch(() => {});
    carrierTimes.push(performance.now() - start);
  }
  report(`carrier alone (rejected operation), Node fetch, ${ROUND_TRIPS} calls`, carrierTimes);

  const page = await browser.newPage();
  await page.goto(`${host.origin}/#token=${host.token}`);
  report(`one-row DBSelect round trip, Chromium page, ${ROUND_TRIPS} calls`,
    await page.evaluate(pageRoundTrips, { token: host.token, count: ROUND_TRIPS }));

  await call('DBExecute', ['CREATE TABLE bench_large (body TEXT)', []]);
  for (const megabytes of LARGE_SIZES_MB) {
    // Text with quotes and newlines, so escaping is part of the cost.
    const line = 'Lumotern bench "quoted" text, line of a large response body\n';
    const text = line.repeat(Math.ceil((megabytes * 1024 * 1024) / line.length)).slice(0, megabytes * 1024 * 1024);
    await call('DBExecute', ['DELETE FROM bench_large', []]);
    await call('DBExecute', ['INSERT INTO bench_large VALUES ($1)', [text]]);

    const nodeLarge = [];
    for (let i = 0; i < LARGE_REPEATS; i++) {
      const start = performance.now();
      const rows = await call('DBSelect', ['SELECT body FROM bench_large', []]);
      if (rows[0].body.length !== text.length) throw new Error('large text came back altered');
      nodeLarge.push(performance.now() - start);
    }
    report(`${megabytes} MB text result delivered, Node fetch + JSON.parse`, nodeLarge);

    const { times, length } = await page.evaluate(pageLargeSelect, { token: host.token, repeats: LARGE_REPEATS });
    if (length !== text.length) throw new Error('large text came back altered in the page');
    report(`${megabytes} MB text result delivered, Chromium page fetch + JSON.parse`, times);
  }
} finally {
  await browser.close();
  await host.stop();
}
