// Collections sidebar at scale: 10,000 requests in 200 folders nested up to 5 deep, 2,000 of them
// at the project root. Measures, in Chromium against lumotern-web, the time from choosing the
// project on the home view to the sidebar's rows drawn, and the time per search keystroke (from
// the keystroke to its frame drawn). The open is timed twice: as the first one of the page, which
// also fetches and first runs the Requests view's code, and after a small project has been opened
// and left, which is what every later open costs. Run by hand:
//   node bench/requests/sidebar.mjs [path/to/lumotern-web]
import { randomUUID } from 'node:crypto';
import { launchChromium, median, nodeCaller, percentile, startHost } from '../lib/lumotern.mjs';

const FOLDERS = 200;
const CHAIN = 5; // folders per nesting chain: a top folder and four levels under it
const REQUESTS = 10_000;
const AT_ROOT = 2_000;
const OPENS = 5;
const QUERY = 'orders 12';
const METHODS = ['GET', 'POST', 'PUT', 'PATCH', 'DELETE'];

async function seed(call) {
  const project = randomUUID();
  const statements = [
    { query: 'INSERT INTO projects (uid, name, description, iconColor) VALUES ($1, $2, $3, $4)', args: [project, 'Bench', '', ''] },
  ];
  const folders = [];
  for (let i = 0; i < FOLDERS; i++) {
    const id = randomUUID();
    const parent = i % CHAIN === 0 ? null : folders[i - 1];
    folders.push(id);
    statements.push({
      query: 'INSERT INTO collections (id, project_id, parent_id, name) VALUES ($1, $2, $3, $4)',
      args: [id, project, parent, `folder ${i}`],
    });
  }
  for (let i = 0; i < REQUESTS; i++) {
    const folder = i < AT_ROOT ? null : folders[i % FOLDERS];
    statements.push({
      query: 'INSERT INTO requests (id, project_id, collection_id, name, method, url) VALUES ($1, $2, $3, $4, $5, $6)',
      args: [randomUUID(), project, folder, i % 3 === 0 ? '' : `orders ${i}`, METHODS[i % METHODS.length], `{{baseUrl}}/orders/${i}?page=${i % 7}`],
    });
  }
  const small = randomUUID();
  statements.push(
    { query: 'INSERT INTO projects (uid, name, description, iconColor) VALUES ($1, $2, $3, $4)', args: [small, 'Small', '', ''] },
    {
      query: 'INSERT INTO requests (id, project_id, collection_id, name, method, url) VALUES ($1, $2, $3, $4, $5, $6)',
      args: [randomUUID(), small, null, 'health', 'GET', '{{baseUrl}}/health'],
    },
  );
  await call('DBBatch', [statements]);
}

// The home view's cards rise in, starting transparent: a user clicks a card once it has been
// shown, so the click waits for those entrance animations to end (or be cut short by a redraw).
async function untilHomeShown(page) {
  await page.waitForSelector('[aria-label="Open project Bench"]', { state: 'attached' });
  await page.evaluate(() =>
    Promise.all(
      document
        .getAnimations()
        .filter((animation) => animation.effect?.getComputedTiming().endTime !== Infinity)
        .map((animation) => animation.finished.catch(() => {})),
    ),
  );
}

// In the page: presses the project's card and waits for the frame in which the rows are drawn.
async function openProject(name) {
  const card = document.querySelector(`[aria-label="Open project ${name}"]`);
  const start = performance.now();
  card.click();
  await new Promise((done) => {
    const check = () => (document.querySelector('[role="treeitem"]') ? done() : requestAnimationFrame(check));
    check();
  });
  await new Promise((done) => requestAnimationFrame(() => done()));
  return { ms: performance.now() - start, rows: document.querySelectorAll('[role="treeitem"]').length };
}

// In the page: types the query one character at a time. Each keystroke lands at the start of a
// frame, as a key pressed while the page is idle is handled at once, and is timed until that frame
// has been drawn: the keystroke's own work plus the style, layout and paint it causes. (Timing from
// just after a frame to the next one would count a whole idle frame interval in every figure.)
async function typeQuery(query) {
  const field = document.querySelector('input[aria-label="Search requests"]');
  const setValue = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set;
  const times = [];
  for (let i = 1; i <= query.length; i++) {
    await new Promise((done) =>
      requestAnimationFrame(() => {
        const start = performance.now();
        setValue.call(field, query.slice(0, i));
        field.dispatchEvent(new Event('input', { bubbles: true }));
        // A timer set during the frame's callbacks runs once the frame has been drawn.
        setTimeout(() => {
          times.push(performance.now() - start);
          done();
        }, 0);
      }),
    );
  }
  return times;
}

const host = await startHost();
const browser = await launchChromium();
try {
  const call = nodeCaller(host.origin, host.token);
  const seedStart = performance.now();
  await seed(call);
  console.log(`seeded ${REQUESTS} requests in ${FOLDERS} folders through one DBBatch: ${(performance.now() - seedStart).toFixed(0)} ms`);

  // A fresh page each run: the request store starts empty, as at the start of the application.
  const freshPage = async () => {
    const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
    await page.goto(host.url);
    await untilHomeShown(page);
    return page;
  };
  const firstOpens = [];
  const laterOpens = [];
  const keystrokes = [];
  let drawn = 0;
  for (let run = 0; run < OPENS; run++) {
    const page = await freshPage();
    const opened = await page.evaluate(openProject, 'Bench');
    firstOpens.push(opened.ms);
    drawn = opened.rows;
    keystrokes.push(...(await page.evaluate(typeQuery, QUERY)));
    await page.close();

    const later = await freshPage();
    await later.evaluate(openProject, 'Small');
    await later.click('[aria-label="Go to all projects"]');
    await untilHomeShown(later);
    laterOpens.push((await later.evaluate(openProject, 'Bench')).ms);
    await later.close();
  }
  const openFigures = (times) => `median ${median(times).toFixed(1)} ms, max ${Math.max(...times).toFixed(1)} ms`;
  console.log(`open project to sidebar rows drawn, first open of the page: ${openFigures(firstOpens)} (n=${OPENS}, ${drawn} rows in the DOM)`);
  console.log(`open project to sidebar rows drawn, after another project: ${openFigures(laterOpens)} (n=${OPENS})`);
  console.log(`search keystroke to its frame drawn: median ${median(keystrokes).toFixed(1)} ms, p95 ${percentile(keystrokes, 95).toFixed(1)} ms, max ${Math.max(...keystrokes).toFixed(1)} ms (n=${keystrokes.length})`);
} finally {
  await browser.close();
  await host.stop();
}
