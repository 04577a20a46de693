// The response panel with a JSON response, the error view and a 100 MB JSON (with find opened
// while it is still being formatted), in both themes at 960×640, written as PNG files.
//   node bench/response/screenshots.mjs [path/to/lumotern-web] (files in $SHOTS_DIR or /tmp)
import { randomUUID } from 'node:crypto';
import { createServer } from 'node:http';
import { join } from 'node:path';
import { launchChromium, nodeCaller, startHost } from '../lib/lumotern.mjs';

const order = JSON.stringify({
  id: 'ord_1842',
  status: 'paid',
  total: 49.5,
  exchange_rate: 1.0842e-2,
  customer: { id: 'cus_8842', email: 'ada@example.com', verified: true },
  items: [
    { sku: 'BK-1843', title: 'Notes on the Analytical Engine', quantity: 1, unit_price: 24.5 },
    { sku: 'PN-0007', title: 'Fountain pen', quantity: 2, unit_price: 12.5, gift_wrap: false },
  ],
  discount_code: null,
  note: 'Deliver between nine and five on weekdays; the parcel does not fit the letterbox, so ring the bell twice and wait, or leave it with the neighbour at number 14 who has agreed to take it in.',
});
const item = JSON.stringify({ id: 0, name: 'item name', tags: ['a', 'b'], price: 12.5 });
const huge = Buffer.from(`[${new Array(Math.ceil((100 * 1024 * 1024) / (item.length + 1))).fill(item).join(',')}]`);

const server = createServer((request, response) => {
  const body = request.url === '/huge' ? huge : Buffer.from(order);
  response.writeHead(200, { 'Content-Type': 'application/json; charset=utf-8', 'Content-Length': body.length, 'X-Request-Id': 'req_5b1f' });
  response.end(body);
});
await new Promise((done) => server.listen(0, '127.0.0.1', done));
const origin = `http://127.0.0.1:${server.address().port}`;

// SHOTS_HUGE=0 leaves out the 100 MB response, which takes minutes to send.
const requests = [
  { name: 'Get order', url: `${origin}/orders/1842`, file: 'json' },
  { name: 'Unreachable', url: 'http://127.0.0.1:1/health', file: 'error' },
  ...(process.env.SHOTS_HUGE === '0' ? [] : [{ name: 'Huge list', url: `${origin}/huge`, file: 'huge' }]),
];

const outDir = process.env.SHOTS_DIR ?? '/tmp';
const host = await startHost();
const browser = await launchChromium();
try {
  const call = nodeCaller(host.origin, host.token);
  const project = randomUUID();
  await call('DBBatch', [
    [
      { query: 'INSERT INTO projects (uid, name, description, iconColor) VALUES ($1, $2, $3, $4)', args: [project, 'Shop', '', ''] },
      ...requests.map((request) => ({
        query: 'INSERT INTO requests (id, project_id, collection_id, name, method, url) VALUES ($1, $2, $3, $4, $5, $6)',
        args: [randomUUID(), project, null, request.name, 'GET', request.url],
      })),
    ],
  ]);
  for (const theme of ['light', 'dark']) {
    const page = await browser.newPage({ viewport: { width: 960, height: 640 }, colorScheme: theme });
    await page.addInitScript((value) => localStorage.setItem('lumotern.theme', value), theme);
    await page.goto(host.url);
    await page.click('[aria-label="Open project Shop"]');
    for (const request of requests) {
      await page.getByText(request.name, { exact: true }).first().click();
      await page.waitForSelector('button.send-button');
      await page.click('button.send-button');
      await page.waitForFunction(() => document.querySelector('button.send-button')?.textContent?.trim() === 'Send', null, { timeout: 400_000 });
      await page.waitForSelector(request.file === 'error' ? '.response-error' : '[data-testid="response-body"] .lv-row', { timeout: 400_000 });
      await page.waitForTimeout(400);
      const path = join(outDir, `response-${request.file}-${theme}.png`);
      await page.screenshot({ path });
      console.log(path);
      if (request.file === 'json') {
        // The viewer's own find, with its matches marked.
        await page.getByRole('document', { name: 'Response body' }).click();
        await page.keyboard.press('Control+f');
        await page.keyboard.type('a');
        await page.waitForTimeout(500);
        const findPath = join(outDir, `response-find-${theme}.png`);
        await page.screenshot({ path: findPath });
        console.log(findPath);
        await page.keyboard.press('Escape');
      }
      if (request.file === 'huge') {
        // Find opened while the body is still being formatted: its count comes once formatting ends.
        await page.getByRole('document', { name: 'Response body' }).click();
        await page.keyboard.press('Control+f');
        await page.keyboard.type('needle');
        await page.waitForTimeout(500);
        const findPath = join(outDir, `response-find-formatting-${theme}.png`);
        await page.screenshot({ path: findPath });
        console.log(findPath);
        await page.keyboard.press('Escape');
      }
    }
    if (theme === 'light') {
      // Word wrap on: the long note wraps and rows take the height they need.
      await call('DBExecute', ["INSERT OR REPLACE INTO settings (key, value, description) VALUES ('word_wrap', 'true', 'Toggle word wrap in editors')", []]);
      await page.reload();
      await page.click('[aria-label="Open project Shop"]');
      await page.getByText('Get order', { exact: true }).first().click();
      await page.waitForSelector('[data-testid="response-body"] .lv-row');
      // Twice: the scroll range grows once the wrapped rows have been measured.
      for (let pass = 0; pass < 2; pass++) {
        await page.getByTestId('response-body').locator('.lv-scroll').evaluate((element) => (element.scrollTop = element.scrollHeight));
        await page.waitForTimeout(400);
      }
      const path = join(outDir, `response-json-wrap-${theme}.png`);
      await page.screenshot({ path });
      console.log(path);
      await call('DBExecute', ["INSERT OR REPLACE INTO settings (key, value, description) VALUES ('word_wrap', 'false', 'Toggle word wrap in editors')", []]);
    }
    await page.close();
  }
} finally {
  await browser.close();
  await host.stop();
  server.close();
}
