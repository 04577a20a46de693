// The response viewer with large JSON bodies: in Chromium against lumotern-web and a local server,
// the time from pressing Send to the first lines drawn by the viewer and to the whole body
// formatted, and the longest main-thread task (PerformanceObserver longtask, and the longest gap
// between frames) while scrolling the viewer from top to bottom. Run by hand:
//   nice -n 19 node bench/response/response.mjs [path/to/lumotern-web]
import { startJsonServer, seedJsonProject } from '../lib/jsonBodies.mjs';
import { launchChromium, median, nodeCaller, startHost } from '../lib/lumotern.mjs';

const SIZES_MB = (process.env.RESPONSE_SIZES_MB ?? '1,20,100').split(',').map(Number);
const RUNS = Number(process.env.RESPONSE_RUNS ?? 2);
const SCROLL_STEPS = Number(process.env.RESPONSE_SCROLL_STEPS ?? 120);
const COPY_SECONDS = Number(process.env.RESPONSE_COPY_SECONDS ?? 10);

const server = await startJsonServer(SIZES_MB);

// In the page: presses Send and waits, frame by frame, for the status pill (the response has
// reached the page), for the viewer's first drawn line (a preview while a large body is being
// formatted) and for the whole body formatted.
async function timeFirstLines() {
  const button = [...document.querySelectorAll('button.send-button')][0];
  const start = performance.now();
  button.click();
  let status = null;
  let lines = null;
  await new Promise((done) => {
    const check = () => {
      if (status === null && document.querySelector('[data-testid="response-status"]')) status = performance.now() - start;
      if (lines === null && document.querySelector('[data-testid="response-body"] .lv-row')) lines = performance.now() - start;
      if (lines !== null && !document.querySelector('[data-testid="response-body"] .lv-formatting')) done();
      else requestAnimationFrame(check);
    };
    requestAnimationFrame(check);
  });
  return { status, lines, formatted: performance.now() - start };
}

// In the page: scrolls the viewer from top to bottom in steps, one per frame, and reports the
// longest main-thread task and the longest gap between frames meanwhile.
async function scrollThrough(steps) {
  const scroller = document.querySelector('[data-testid="response-body"] .lv-scroll');
  let longest = 0;
  const observer = new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) longest = Math.max(longest, entry.duration);
  });
  observer.observe({ type: 'longtask' });
  let gap = 0;
  let last = performance.now();
  const range = scroller.scrollHeight - scroller.clientHeight;
  for (let step = 1; step <= steps; step++) {
    scroller.scrollTop = (range * step) / steps;
    await new Promise((done) => requestAnimationFrame(done));
    const now = performance.now();
    gap = Math.max(gap, now - last);
    last = now;
  }
  await new Promise((done) => setTimeout(done, 100));
  observer.disconnect();
  const rows = [...scroller.querySelectorAll('.lv-row .lv-gutter')].map((cell) => cell.textContent).filter(Boolean);
  return { longest, gap, lastLine: Number(rows[rows.length - 1]) };
}

// In the page: presses Copy and reports the longest main-thread task in the following seconds;
// the clipboard is read back only afterwards, so that reading it is not counted.
async function copyThrough(seconds) {
  await navigator.clipboard.writeText('');
  let longest = 0;
  const observer = new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) longest = Math.max(longest, entry.duration);
  });
  observer.observe({ type: 'longtask' });
  document.querySelector('button[aria-label="Copy Response"]').click();
  await new Promise((done) => setTimeout(done, seconds * 1000));
  observer.disconnect();
  const length = (await navigator.clipboard.readText()).length;
  return { longest, length };
}

const host = await startHost();
const browser = await launchChromium();
try {
  const call = nodeCaller(host.origin, host.token);
  await seedJsonProject(call, server.origin, SIZES_MB);
  for (const mb of SIZES_MB) {
    const drawn = [];
    const formatted = [];
    const received = [];
    const tasks = [];
    const gaps = [];
    const copies = [];
    let lastLine = 0;
    for (let run = 0; run < RUNS; run++) {
      // The previous run's response would be shown when the request opens, and loading it would
      // be timed in place of the send.
      await call('DBExecute', ['UPDATE requests SET response = NULL', []]);
      const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
      await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: host.origin });
      const page = await context.newPage();
      await page.goto(host.url);
      await page.click('[aria-label="Open project Bench"]');
      await page.getByText(`json ${mb} MB`, { exact: true }).first().click();
      await page.waitForSelector('button.send-button');
      await page.waitForTimeout(300);
      const timing = await page.evaluate(timeFirstLines);
      received.push(timing.status);
      drawn.push(timing.lines);
      formatted.push(timing.formatted);
      // Let the send finish (database write) before scrolling.
      await page.waitForFunction(() => document.querySelector('button.send-button')?.textContent?.trim() === 'Send', null, { timeout: 120_000 });
      await page.waitForTimeout(500);
      const scrolled = await page.evaluate(scrollThrough, SCROLL_STEPS);
      tasks.push(scrolled.longest);
      gaps.push(scrolled.gap);
      lastLine = scrolled.lastLine;
      copies.push(await page.evaluate(copyThrough, COPY_SECONDS));
      await context.close();
    }
    console.log(
      `${mb} MB JSON (${lastLine} lines): status drawn ${median(received).toFixed(0)} ms, first lines ${median(drawn).toFixed(0)} ms, ` +
        `all formatted ${median(formatted).toFixed(0)} ms, ` +
        `longest task while scrolling ${median(tasks).toFixed(0)} ms (0 = none over 50 ms), longest frame gap ${median(gaps).toFixed(0)} ms ` +
        `(median of ${RUNS}; runs ${drawn.map((v) => v.toFixed(0)).join(', ')} ms); ` +
        `copy: ${copies[0].length} characters on the clipboard after ${COPY_SECONDS} s, ` +
        `longest task meanwhile ${median(copies.map((c) => c.longest)).toFixed(0)} ms`,
    );
  }
} finally {
  await browser.close();
  await host.stop();
  server.close();
}
