// Typing into the JSON body editor holding a 1 MB and a 10 MB body, in Chromium against
// lumotern-web. Real key presses at a caret in the middle of the body, each timed in the page from
// its keydown to the next frame (the editor, the store and the sidebar all caught up). Run by hand:
//   node bench/editor/json-typing.mjs [path/to/lumotern-web]
import { launchChromium, median, nodeCaller, percentile, startHost } from '../lib/lumotern.mjs';
import { openRequest, seedRequest } from './seed.mjs';

const KEYSTROKES = { 1: 40, 10: 10 };
const LONG_MS = 600_000;

function jsonOfSize(bytes) {
  const item = (i) => ({ id: i, sku: `SKU-${String(i).padStart(6, '0')}`, title: `Item number ${i}`, price: (i % 97) + 0.99, tags: ['a', 'b'], active: i % 2 === 0, parent: null });
  const perItem = JSON.stringify({ items: [item(100000), item(100000)] }, null, 4).length - JSON.stringify({ items: [item(100000)] }, null, 4).length;
  return JSON.stringify({ items: Array.from({ length: Math.ceil(bytes / perItem) }, (_, i) => item(i)) }, null, 4);
}

// In the page: puts the caret in a line in the middle of the body and times each following
// keystroke from its keydown to the next frame.
function caretInMiddle() {
  const surface = document.querySelector('[aria-label="JSON body"]');
  const blocks = surface.querySelectorAll('[data-block]');
  const block = blocks[blocks.length >> 1];
  block.scrollIntoView({ block: 'center' });
  surface.focus();
  const text = document.createTreeWalker(block, NodeFilter.SHOW_TEXT).nextNode();
  getSelection().setBaseAndExtent(text, 1, text, 1);
  window.__keystrokes = [];
  surface.addEventListener('keydown', () => {
    const start = performance.now();
    requestAnimationFrame(() => setTimeout(() => window.__keystrokes.push(performance.now() - start), 0));
  }, { capture: true });
}

const browser = await launchChromium();
try {
  for (const megabytes of (process.env.SIZES ?? '1,10').split(',').map(Number)) {
    const host = await startHost();
    try {
      const body = jsonOfSize(megabytes * 1024 * 1024);
      await seedRequest(nodeCaller(host.origin, host.token), { body, url: '{{baseUrl}}/bulk', name: 'Bulk import' });
      const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
      page.setDefaultTimeout(LONG_MS);
      await page.goto(host.url);
      const openStart = Date.now();
      await openRequest(page, 'Bulk import');
      await page.waitForSelector('.json-editor-surface .json-key', { timeout: LONG_MS });
      const openMs = Date.now() - openStart;
      await page.evaluate(caretInMiddle);
      await page.waitForTimeout(300);
      for (let i = 0; i < KEYSTROKES[megabytes]; i++) {
        await page.keyboard.press(i % 10 === 9 ? 'Space' : 'x');
        await page.waitForTimeout(30);
      }
      await page.waitForTimeout(500);
      const times = await page.evaluate(() => window.__keystrokes);
      const length = await page.evaluate(() => document.querySelector('[aria-label="JSON body"]').textContent.length);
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
