// Sending a request with a large JSON response: in Chromium against lumotern-web and a local
// server, the time from pressing Send to the response drawn from RequestStore (status line), and
// to the send finished, which is after the database write. Run by hand:
//   node bench/send/send.mjs [path/to/lumotern-web]
import { randomUUID } from 'node:crypto';
import { createServer } from 'node:http';
import { launchChromium, median, nodeCaller, startHost } from '../lib/lumotern.mjs';

const SIZES_MB = (process.env.SEND_SIZES_MB ?? '1,20,100').split(',').map(Number);
const RUNS = Number(process.env.SEND_RUNS ?? 3);

function jsonOfSize(bytes) {
  const item = JSON.stringify({ id: 0, name: 'item name', tags: ['a', 'b'], price: 12.5 });
  const count = Math.ceil(bytes / (item.length + 1));
  return Buffer.from(`[${new Array(count).fill(item).join(',')}]`);
}

const bodies = new Map(SIZES_MB.map((mb) => [`/${mb}`, jsonOfSize(mb * 1024 * 1024)]));
const server = createServer((request, response) => {
  const body = bodies.get(request.url ?? '') ?? Buffer.from('{}');
  response.writeHead(200, { 'Content-Type': 'application/json', 'Content-Length': body.length });
  response.end(body);
});
await new Promise((done) => server.listen(0, '127.0.0.1', done));
const origin = `http://127.0.0.1:${server.address().port}`;

async function seed(call) {
  const project = randomUUID();
  const environment = randomUUID();
  const variables = JSON.stringify([{ id: randomUUID(), key: 'baseUrl', value: origin, enabled: 1 }]);
  const statements = [
    { query: 'INSERT INTO projects (uid, name, description, iconColor) VALUES ($1, $2, $3, $4)', args: [project, 'Bench', '', ''] },
    { query: 'INSERT INTO environments (id, project_id, name, variables) VALUES ($1, $2, $3, $4)', args: [environment, project, 'Local', variables] },
    { query: 'INSERT INTO active_project_environments (project_id, environment_id) VALUES ($1, $2)', args: [project, environment] },
  ];
  for (const mb of SIZES_MB) {
    statements.push({
      query: 'INSERT INTO requests (id, project_id, collection_id, name, method, url) VALUES ($1, $2, $3, $4, $5, $6)',
      args: [randomUUID(), project, null, `json ${mb} MB`, 'GET', `{{baseUrl}}/${mb}`],
    });
  }
  await call('DBBatch', [statements]);
}

// In the page: presses Send and waits, frame by frame, for the status line and for the button
// to read "Send" again.
async function timeSend() {
  const button = [...document.querySelectorAll('button.send-button')][0];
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
  return { drawn, finished: performance.now() - start };
}

const host = await startHost();
const browser = await launchChromium();
try {
  await seed(nodeCaller(host.origin, host.token));
  for (const mb of SIZES_MB) {
    const drawn = [];
    const finished = [];
    for (let run = 0; run < RUNS; run++) {
      // A fresh page each run, so no earlier response is on screen.
      const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
      await page.goto(host.url);
      await page.click('[aria-label="Open project Bench"]');
      await page.getByText(`json ${mb} MB`, { exact: true }).first().click();
      await page.waitForSelector('button.send-button');
      await page.waitForTimeout(300);
      const timing = await page.evaluate(timeSend);
      drawn.push(timing.drawn);
      finished.push(timing.finished);
      await page.close();
    }
    console.log(`${mb} MB JSON: Send to response drawn median ${median(drawn).toFixed(0)} ms, to database write done median ${median(finished).toFixed(0)} ms (n=${RUNS})`);
  }
} finally {
  await browser.close();
  await host.stop();
  server.close();
}
