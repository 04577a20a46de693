// Large media and HTML responses in Chromium against lumotern-web and a local server: for a media
// body of 100 MB of base64 (75 MB of bytes), the time from the response showing to the decoded
// "Save file" link and the longest main-thread task meanwhile; for a 100 MB HTML body, the time
// from Send to the preview frame having loaded; and the time to save each under a name.
// Run by hand:
//   nice -n 19 node bench/media/media.mjs [path/to/lumotern-web]
import { randomBytes, randomUUID } from 'node:crypto';
import { createServer } from 'node:http';
import { launchChromium, nodeCaller, startHost } from '../lib/lumotern.mjs';

const MEDIA_BYTES = Number(process.env.MEDIA_MB ?? 75) * 1024 * 1024;
const HTML_BYTES = Number(process.env.HTML_MB ?? 100) * 1024 * 1024;

function htmlOfSize(bytes) {
  const row = '<p class="row">A paragraph of the page, long enough to fill a line or so of text.</p>\n';
  return Buffer.from(`<!doctype html><title>big</title><h1>Big page</h1>\n${row.repeat(Math.ceil(bytes / row.length))}`);
}

const bodies = {
  '/media': { type: 'video/mp4', body: randomBytes(MEDIA_BYTES) },
  '/html': { type: 'text/html; charset=utf-8', body: htmlOfSize(HTML_BYTES) },
};
const server = createServer((request, response) => {
  const found = bodies[request.url ?? ''];
  response.writeHead(found ? 200 : 404, { 'Content-Type': found?.type ?? 'text/plain' });
  response.end(found?.body ?? 'missing');
});
await new Promise((done) => server.listen(0, '127.0.0.1', done));
const origin = `http://127.0.0.1:${server.address().port}`;

async function seed(call) {
  const project = randomUUID();
  const statements = [{ query: 'INSERT INTO projects (uid, name, description, iconColor) VALUES ($1, $2, $3, $4)', args: [project, 'Bench', '', ''] }];
  for (const path of Object.keys(bodies)) {
    statements.push({
      query: 'INSERT INTO requests (id, project_id, collection_id, name, method, url) VALUES ($1, $2, $3, $4, $5, $6)',
      args: [randomUUID(), project, null, `big ${path.slice(1)}`, 'GET', `${origin}${path}`],
    });
  }
  await call('DBBatch', [statements]);
}

// In the page: every long task from now on, and when "Loading media…" and the "Save file" link
// first appear.
function watchPage() {
  window.__longTasks = [];
  window.__seen = {};
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) window.__longTasks.push({ start: entry.startTime, duration: entry.duration });
  }).observe({ type: 'longtask' });
  new MutationObserver(() => {
    const at = performance.now();
    if (!window.__seen.loading && document.body.textContent.includes('Loading media…')) window.__seen.loading = at;
    if (!window.__seen.offered && document.querySelector('a.media-save')) window.__seen.offered = at;
  }).observe(document.body, { childList: true, subtree: true, characterData: true });
}

// From "Loading media…" to the link, and the longest task that started in between.
const decoding = (page) =>
  page.evaluate(() => {
    const { loading, offered } = window.__seen;
    const tasks = window.__longTasks.filter((task) => task.start >= loading && task.start < offered);
    return { took: offered - loading, longest: Math.max(0, ...tasks.map((task) => task.duration)) };
  });

async function openRequest(browser, host, name) {
  const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
  await page.goto(host.url);
  await page.click('[aria-label="Open project Bench"]');
  await page.getByText(name, { exact: true }).first().click();
  await page.waitForSelector('button.send-button');
  await page.evaluate(watchPage);
  return page;
}

async function timeSave(page) {
  const start = Date.now();
  await page.getByRole('button', { name: 'Save Response' }).click();
  await page.getByRole('dialog', { name: 'Save Response' }).getByRole('button', { name: 'Save', exact: true }).click({ timeout: 300_000 });
  // The toast may come and go between two looks; the count on the Saved view stays.
  await page.getByRole('tab', { name: 'Saved (1)' }).waitFor({ timeout: 300_000 });
  return Date.now() - start;
}

const host = await startHost();
const browser = await launchChromium();
try {
  await seed(nodeCaller(host.origin, host.token));

  const media = await openRequest(browser, host, 'big media');
  await media.click('button.send-button');
  await media.getByRole('link', { name: 'Save file' }).waitFor({ timeout: 300_000 });
  const decoded = await decoding(media);
  const mediaSave = await timeSave(media);
  console.log(
    `media, ${(MEDIA_BYTES / 1048576).toFixed(0)} MB of bytes as base64: decoded and offered ${decoded.took.toFixed(0)} ms after ` +
      `"Loading media…", longest task meanwhile ${decoded.longest.toFixed(0)} ms (0 = none over 50 ms); saved under a name in ${mediaSave} ms`,
  );
  await media.close();

  const html = await openRequest(browser, host, 'big html');
  const sent = Date.now();
  await html.click('button.send-button');
  await html.frameLocator('iframe[title="Response Preview"]').getByRole('heading', { name: 'Big page' }).waitFor({ timeout: 300_000 });
  const previewed = Date.now() - sent;
  const htmlSave = await timeSave(html);
  console.log(
    `HTML, ${(HTML_BYTES / 1048576).toFixed(0)} MB: preview drawn ${previewed} ms after Send; saved under a name in ${htmlSave} ms`,
  );
  await html.close();
} finally {
  await browser.close();
  await host.stop();
  server.close();
}
