// An HTML preview, an image response and the saved list (one entry open), in both themes at
// 960×640, written as PNG files.
//   node bench/media/screenshots.mjs [path/to/lumotern-web] (files in $SHOTS_DIR or /tmp)
import { randomUUID } from 'node:crypto';
import { createServer } from 'node:http';
import { join } from 'node:path';
import { deflateSync } from 'node:zlib';
import { launchChromium, nodeCaller, startHost } from '../lib/lumotern.mjs';

function crc32(bytes) {
  let crc = 0xffffffff;
  for (const byte of bytes) {
    crc ^= byte;
    for (let k = 0; k < 8; k++) crc = crc & 1 ? 0xedb88320 ^ (crc >>> 1) : crc >>> 1;
  }
  return (crc ^ 0xffffffff) >>> 0;
}
function chunk(type, data) {
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const body = Buffer.concat([Buffer.from(type), data]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([length, body, crc]);
}
// A soft gradient with a circle, wider than tall.
function png(width, height) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header.set([8, 2, 0, 0, 0], 8);
  const rows = [];
  for (let y = 0; y < height; y++) {
    rows.push(0);
    for (let x = 0; x < width; x++) {
      const inside = (x - width / 2) ** 2 + (y - height / 2) ** 2 < (height / 3) ** 2;
      rows.push(inside ? 250 : 40 + (x * 120) / width, inside ? 190 : 90 + (y * 100) / height, inside ? 60 : 200);
    }
  }
  const signature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  return Buffer.concat([signature, chunk('IHDR', header), chunk('IDAT', deflateSync(Buffer.from(rows))), chunk('IEND', Buffer.alloc(0))]);
}

const image = png(480, 300);
const page = `<!doctype html><html><head><title>Status</title><style>
body { font-family: Georgia, serif; margin: 24px; color: #223; }
h1 { font-size: 22px; margin: 0 0 8px; } .ok { color: #2b9866; } img { width: 120px; border-radius: 8px; }
</style></head><body><h1>Service status</h1><p class="ok">All systems operational.</p>
<p>Last checked a minute ago. <a href="/history">History</a></p><img src="banner.png" alt="banner">
<script>document.body.innerHTML = 'script ran';</script></body></html>`;
const routes = {
  '/status': { type: 'text/html; charset=utf-8', body: Buffer.from(page) },
  '/banner.png': { type: 'image/png', body: image },
  '/logo.png': { type: 'image/png', body: image },
  '/orders': { type: 'application/json', body: Buffer.from(JSON.stringify({ id: 'ord_1842', status: 'paid', total: 49.5, items: [{ sku: 'BK-1843', quantity: 1 }] })) },
};
const server = createServer((request, response) => {
  const route = routes[request.url ?? ''];
  response.writeHead(route ? 200 : 404, { 'Content-Type': route?.type ?? 'text/plain' });
  response.end(route?.body ?? 'missing');
});
await new Promise((done) => server.listen(0, '127.0.0.1', done));
const origin = `http://127.0.0.1:${server.address().port}`;

const requests = [
  { name: 'Status page', url: `${origin}/status` },
  { name: 'Logo', url: `${origin}/logo.png` },
  { name: 'Get order', url: `${origin}/orders` },
];

const outDir = process.env.SHOTS_DIR ?? '/tmp';
const host = await startHost();
const browser = await launchChromium();
try {
  const call = nodeCaller(host.origin, host.token);
  const project = randomUUID();
  const ids = requests.map(() => randomUUID());
  await call('DBBatch', [
    [
      { query: 'INSERT INTO projects (uid, name, description, iconColor) VALUES ($1, $2, $3, $4)', args: [project, 'Status', '', ''] },
      ...requests.map((request, index) => ({
        query: 'INSERT INTO requests (id, project_id, collection_id, name, method, url) VALUES ($1, $2, $3, $4, $5, $6)',
        args: [ids[index], project, null, request.name, 'GET', request.url],
      })),
    ],
  ]);
  // Saved responses of "Get order": a few successes and one failure.
  const saved = [
    ['Paid order', 200, 38, '2026-12-01 09:00:00'],
    ['Order after refund', 200, 44, '2026-12-02 09:00:00'],
    ['Missing order with a rather long name that has to be cut short somewhere', 404, 12, '2026-12-03 09:00:00'],
    ['Server down', 0, 3, '2026-12-04 09:00:00'],
  ];
  await call('DBBatch', [
    saved.map(([name, status, time, createdAt]) => ({
      query:
        "INSERT INTO saved_responses (id, request_id, name, status, status_text, headers, body, time_ms, body_encoding, content_type, size_bytes, response_url, created_at) VALUES ($1, $2, $3, $4, $5, '{}', $6, $7, 'text', 'application/json', 40, '', $8)",
      args: [randomUUID(), ids[2], name, status, status === 200 ? 'OK' : 'Not Found', status === 0 ? 'connect ECONNREFUSED 127.0.0.1:1' : JSON.stringify({ id: 'ord_1842', status: status === 200 ? 'paid' : 'missing' }), time, createdAt],
    })),
  ]);
  for (const theme of ['light', 'dark']) {
    const tab = await browser.newPage({ viewport: { width: 960, height: 640 }, colorScheme: theme });
    await tab.addInitScript((value) => localStorage.setItem('lumotern.theme', value), theme);
    await tab.goto(host.url);
    await tab.click('[aria-label="Open project Status"]');
    for (const [index, request] of requests.entries()) {
      await tab.getByText(request.name, { exact: true }).first().click();
      await tab.waitForSelector('button.send-button');
      await tab.click('button.send-button');
      await tab.waitForFunction(() => document.querySelector('button.send-button')?.textContent?.trim() === 'Send', null, { timeout: 120_000 });
      let file = ['html-preview', 'image', 'saved-list'][index];
      if (file === 'saved-list') {
        await tab.getByRole('tab', { name: /^Saved/ }).click();
        await tab.locator('.saved-entry-toggle').nth(1).click();
      }
      await tab.waitForTimeout(700);
      const path = join(outDir, `${file}-${theme}.png`);
      await tab.screenshot({ path });
      console.log(path);
    }
    await tab.close();
  }
} finally {
  await browser.close();
  await host.stop();
  server.close();
}
