import { createServer, type Server } from 'node:http';
import type { AddressInfo } from 'node:net';
import { pngImage } from '../tests/pngImage';
import { expect, test } from './fixtures';
import { selectFromPage } from './home-steps';
import { responseTab, sendNewRequest } from './saved-steps';

// Each test starts its own host and sends real requests through the interface.
test.slow();

// Serves the hostile page and its image, and writes down every path anyone asks for.
interface RecordingServer {
  origin: string;
  hits: string[];
  close: () => Promise<void>;
}

const PIXEL = pngImage(20, 20, [200, 60, 40]);

function hostilePage(origin: string, appOrigin: string): string {
  const bridgeCall = `fetch(${JSON.stringify(`${appOrigin}/bridge`)}, { method: 'POST', headers: { 'Content-Type': 'application/json',
      'X-Lumotern-Token': parent.sessionStorage.getItem('lumotern.webToken') },
      body: JSON.stringify({ id: 1, op: 'DBExecute', args: ["INSERT INTO projects (uid, name, description, iconColor) VALUES ('x', 'Injected', '', '')", []] }) })`;
  return `<!doctype html>
<html>
<head>
  <title>Hostile</title>
  <meta http-equiv="refresh" content="0; url=${origin}/hit/refresh">
  <script>parent.document.title = 'Changed by the response'; top.document.title = 'Changed by the response';</script>
  <script>${bridgeCall}</script>
  <script>window.webkit && window.webkit.messageHandlers && Object.values(window.webkit.messageHandlers).forEach((h) => h.postMessage('{}'));</script>
  <script>fetch('${origin}/hit/fetch'); new Image().src = '${origin}/hit/script-image';</script>
  <script src="${origin}/hit/external-script"></script>
</head>
<body onload="fetch('${origin}/hit/onload')">
  <h1>Hostile page</h1>
  <img src="pixel.png" alt="relative pixel">
  <img src="missing.png" onerror="fetch('${origin}/hit/onerror')" alt="broken">
  <form id="post" method="post" action="${origin}/hit/form"><input name="a" value="1"><button id="send">Send</button></form>
  <script>document.getElementById('post').submit();</script>
  <iframe src="${origin}/hit/frame"></iframe>
  <object data="${origin}/hit/object"></object>
  <embed src="${origin}/hit/embed">
  <a id="out" href="${origin}/hit/link" target="_top">out</a>
</body>
</html>`;
}

async function startRecordingServer(appOrigin: () => string): Promise<RecordingServer> {
  const hits: string[] = [];
  let origin = '';
  const server: Server = createServer((request, response) => {
    hits.push(`${request.method} ${request.url}`);
    if (request.url === '/isolation/page') {
      response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
      response.end(hostilePage(origin, appOrigin()));
    } else if (request.url === '/isolation/pixel.png') {
      response.writeHead(200, { 'Content-Type': 'image/png', 'Content-Length': PIXEL.length });
      response.end(PIXEL);
    } else {
      response.writeHead(200, { 'Content-Type': 'text/plain' });
      response.end('reached');
    }
  });
  await new Promise<void>((resolve) => server.listen(0, '127.0.0.1', resolve));
  origin = `http://127.0.0.1:${(server.address() as AddressInfo).port}`;
  return {
    origin,
    hits,
    close: () =>
      new Promise((resolve) => {
        server.closeAllConnections();
        server.close(() => resolve());
      }),
  };
}

test('a previewed page runs nothing, posts nothing, frames nothing and leaves, yet loads its relative image', async ({ page, lumotern }) => {
  const server = await startRecordingServer(() => lumotern.origin);
  try {
    await page.goto(lumotern.url);
    const title = await page.title();
    await sendNewRequest(page, server.origin, 'isolation/page');
    await expect(responseTab(page, 'Preview')).toHaveAttribute('aria-selected', 'true');

    const frame = page.frameLocator('iframe[title="Response Preview"]');
    await expect(frame.getByRole('heading', { name: 'Hostile page' })).toBeVisible();
    // The relative reference resolves against the response's own address and loads.
    await expect.poll(() => server.hits).toContain('GET /isolation/pixel.png');
    await expect
      .poll(() => frame.getByRole('img', { name: 'relative pixel' }).evaluate((image: HTMLImageElement) => image.naturalWidth))
      .toBe(20);

    // Time for anything that would have run (the refresh, the posted form, the fetches) to arrive.
    await page.waitForTimeout(1500);
    expect(server.hits.filter((hit) => hit.includes('/hit/'))).toEqual([]);
    expect(server.hits.filter((hit) => hit !== 'GET /isolation/pixel.png' && hit !== 'GET /isolation/missing.png')).toEqual([
      'GET /isolation/page',
    ]);
    expect(await page.title()).toBe(title);
    expect(await selectFromPage(page, "SELECT uid FROM projects WHERE name = 'Injected'", [])).toEqual([]);
    // Still the same document: neither the refresh nor the form nor the link navigated the frame.
    await expect(frame.getByRole('heading', { name: 'Hostile page' })).toBeVisible();

    const preview = page.locator('iframe[title="Response Preview"]');
    expect(await preview.getAttribute('sandbox')).toBe('');
    expect(await preview.getAttribute('referrerpolicy')).toBe('no-referrer');
  } finally {
    await server.close();
  }
});
