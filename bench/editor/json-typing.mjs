// Typing into the JSON body editor holding a 1 MB and a 10 MB body, in Chromium against
// lumotern-web. Each keystroke is an insertText at the caret in the middle of the body, timed from
// the input to the next frame (the editor, the store and the sidebar all caught up). Run by hand:
//   node bench/editor/json-typing.mjs [path/to/lumotern-web]
import { launchChromium, median, nodeCaller, percentile, startHost } from '../lib/lumotern.mjs';
import { openRequest, seedRequest } from './seed.mjs';

const KEYSTROKES = { 1: 40, 10: 10 };
const LONG_MS = 600_000;

function jsonOfSize(bytes) {
  const items = [];
  let size = 2;
  for (let i = 0; size < bytes; i++) {
    const item = { id: i, sku: `SKU-${String(i).padStart(6, '0')}`, title: `Item number ${i}`, price: (i % 97) + 0.99, tags: ['a', 'b'], active: i % 2 === 0, parent: null };
    items.push(item);
    size += JSON.stringify(item, null, 4).length + 6;
  }
  return JSON.stringify({ items }, null, 4);
}

// In the page: puts the caret in the middle of the body and types, timing each keystroke.
async function typeInMiddle(count) {
  const area = document.querySelector('textarea[aria-label="JSON body"]');
  area.focus();
  const middle = area.value.indexOf('\n', area.value.length >> 1) + 1;
  area.setSelectionRange(middle, middle);
  area.scrollTop = area.scrollHeight / 2;
  await new Promise((done) => requestAnimationFrame(() => setTimeout(done, 50)));
  const times = [];
  for (let i = 0; i < count; i++) {
    const start = performance.now();
    document.execCommand('insertText', false, i % 10 === 9 ? ' ' : 'x');
    await new Promise((done) => requestAnimationFrame(() => setTimeout(done, 0)));
    times.push(performance.now() - start);
  }
  return { times, length: area.value.length };
}

const browser = await launchChromium();
try {
  for (const megabytes of [1, 10]) {
    const host = await startHost();
    try {
      const body = jsonOfSize(megabytes * 1024 * 1024);
      await seedRequest(nodeCaller(host.origin, host.token), { body, url: '{{baseUrl}}/bulk', name: 'Bulk import' });
      const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
      page.setDefaultTimeout(LONG_MS);
      await page.goto(host.url);
      const openStart = Date.now();
      await openRequest(page, 'Bulk import');
      await page.waitForSelector('.json-editor-layer .json-key', { timeout: LONG_MS });
      const openMs = Date.now() - openStart;
      const { times, length } = await page.evaluate(typeInMiddle, KEYSTROKES[megabytes]);
      console.log(
        `${megabytes} MB body (${(body.length / 1048576).toFixed(2)} MiB, ${length} chars after typing): ` +
          `open to coloured ${openMs} ms; keystroke to next frame median ${median(times).toFixed(1)} ms, ` +
          `p95 ${percentile(times, 95).toFixed(1)} ms, max ${Math.max(...times).toFixed(1)} ms (n=${times.length})`,
      );
      await page.close();
    } finally {
      await host.stop();
    }
  }
} finally {
  await browser.close();
}
