// Sending a request with a large JSON response: in Chromium against lumotern-web and a local
// server, the time from pressing Send to the response drawn from RequestStore (status line), to
// the send finished, which is after the database write, and the longest main-thread task in
// between. Run by hand:
//   node bench/send/send.mjs [path/to/lumotern-web]
import { startJsonServer, seedJsonProject } from '../lib/jsonBodies.mjs';
import { launchChromium, median, nodeCaller, startHost } from '../lib/lumotern.mjs';

const SIZES_MB = (process.env.SEND_SIZES_MB ?? '1,20,100').split(',').map(Number);
const RUNS = Number(process.env.SEND_RUNS ?? 3);

const server = await startJsonServer(SIZES_MB);

// In the page: presses Send and waits, frame by frame, for the status line and for the button
// to read "Send" again. Also the longest main-thread task after the response was drawn, which is
// how long the page froze while the send was being saved.
async function timeSend() {
  const button = [...document.querySelectorAll('button.send-button')][0];
  const tasks = [];
  const observer = new PerformanceObserver((list) => tasks.push(...list.getEntries()));
  observer.observe({ type: 'longtask' });
  const start = performance.now();
  button.click();
  let drawn = null;
  await new Promise((done) => {
    const check = () => {
      if (drawn === null && document.querySelector('[data-testid="response-status"]')) drawn = performance.now() - start;
      if (drawn !== null && button.textContent.trim() === 'Send') done();
      else requestAnimationFrame(check);
    };
    requestAnimationFrame(check);
  });
  const finished = performance.now() - start;
  // Long tasks are reported after they end.
  await new Promise((done) => setTimeout(done, 50));
  observer.disconnect();
  const afterDrawn = tasks.filter((task) => task.startTime >= start + drawn);
  return { drawn, finished, longestAfterDrawn: Math.max(0, ...afterDrawn.map((task) => task.duration)) };
}

const host = await startHost();
const browser = await launchChromium();
try {
  const call = nodeCaller(host.origin, host.token);
  await seedJsonProject(call, server.origin, SIZES_MB);
  for (const mb of SIZES_MB) {
    const drawn = [];
    const finished = [];
    const frozen = [];
    for (let run = 0; run < RUNS; run++) {
      // A fresh page each run, and the previous run's response gone from the database: it would
      // be loaded when the request opens, and timed in place of the send.
      await call('DBExecute', ['UPDATE requests SET response = NULL', []]);
      const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
      await page.goto(host.url);
      await page.click('[aria-label="Open project Bench"]');
      await page.getByText(`json ${mb} MB`, { exact: true }).first().click();
      await page.waitForSelector('button.send-button');
      await page.waitForTimeout(300);
      const timing = await page.evaluate(timeSend);
      drawn.push(timing.drawn);
      finished.push(timing.finished);
      frozen.push(timing.longestAfterDrawn);
      await page.close();
    }
    console.log(`${mb} MB JSON: Send to response drawn median ${median(drawn).toFixed(0)} ms, to database write done median ${median(finished).toFixed(0)} ms, ` +
      `longest main-thread task after drawn median ${median(frozen).toFixed(0)} ms (n=${RUNS})`);
  }
} finally {
  await browser.close();
  await host.stop();
  server.close();
}
