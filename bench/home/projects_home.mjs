// Projects home at scale, in Chromium through the browser mode. Seeds projects through the bridge,
// then measures: the time from the project list's data arriving in the page to the first frame
// drawn with its cards, the page's element count, and the work of each search keystroke (from the
// key press to the laid-out result). Saves screenshots of the home in both themes. Run by hand:
//   node bench/home/projects_home.mjs [path/to/lumotern-web] [projects] [screenshot dir]
import { mkdirSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { launchChromium, median, nodeCaller, startHost } from '../lib/lumotern.mjs';

const PROJECTS = Number(process.argv[3] ?? 1000);
const SHOTS = resolve(process.argv[4] ?? join(tmpdir(), 'lumotern-home-shots'));
const LOADS = 5;
const SEARCH = 'project 7';

// The page drops its address's token fragment, so going to the same address again would only
// move to a fragment: leave the page first.
async function load(page, url) {
  await page.goto('about:blank');
  await page.goto(url);
}

async function seed(origin, token, count) {
  const call = nodeCaller(origin, token);
  for (let i = 1; i <= count; i++) {
    const description = i % 4 === 0 ? '' : i % 7 === 0 ? `https://api.example.com/v2/services/${i}/endpoints/with/a/very/long/path/and?query=${'x'.repeat(60)}` : `Endpoints and saved responses of service number ${i}.`;
    await call('DBExecute', [
      'INSERT INTO projects (uid, name, description, iconColor, lastOpenAt) VALUES ($1, $2, $3, $4, $5)',
      [`00000000-0000-4000-8000-${String(i).padStart(12, '0')}`, `Project ${i}`, description, '#245f92', i % 3 === 0 ? null : new Date(Date.UTC(2026, 0, 1 + (i % 300))).toISOString()],
    ]);
  }
}

// Runs in the page before its own scripts: notes when the project rows arrive and when the first
// frame with cards has been drawn after that.
function watchFirstDraw() {
  const marks = { data: -1, cards: -1, drawn: -1 };
  window.__homeMarks = marks;
  const realFetch = window.fetch.bind(window);
  window.fetch = async (...args) => {
    const response = await realFetch(...args);
    const body = typeof args[1]?.body === 'string' ? args[1].body : '';
    if (!body.includes('FROM projects ORDER BY')) return response;
    const text = await response.text();
    marks.data = performance.now();
    return new Response(text, { status: response.status, headers: response.headers });
  };
  new MutationObserver((_, observer) => {
    if (marks.data < 0 || !document.querySelector('.project-card')) return;
    observer.disconnect();
    marks.cards = performance.now();
    // The frame after the one being prepared has been drawn.
    requestAnimationFrame(() => setTimeout(() => (marks.drawn = performance.now()), 0));
  }).observe(document, { childList: true, subtree: true });
}

// Runs in the page: records the work of every keystroke, from the key press until the new state is
// rendered and laid out.
function watchKeystrokes() {
  window.__keystrokes = [];
  let start = -1;
  window.addEventListener('keydown', () => (start = performance.now()), true);
  window.addEventListener('input', () => {
    setTimeout(() => {
      document.body.getBoundingClientRect();
      window.__keystrokes.push(performance.now() - start);
    }, 0);
  });
}

const host = await startHost();
try {
  await seed(host.origin, host.token, PROJECTS);
  const browser = await launchChromium();
  const page = await browser.newPage({ viewport: { width: 1440, height: 900 } });
  await page.addInitScript(watchFirstDraw);

  const draws = [];
  const built = [];
  let elements = 0;
  let cards = 0;
  for (let i = 0; i < LOADS; i++) {
    await load(page, host.url);
    await page.waitForFunction(() => window.__homeMarks.drawn > 0, null, { timeout: 30_000 });
    const marks = await page.evaluate(() => window.__homeMarks);
    draws.push(marks.drawn - marks.data);
    built.push(marks.cards - marks.data);
    elements = await page.evaluate(() => document.getElementsByTagName('*').length);
    cards = await page.locator('.project-card').count();
  }
  console.log(`projects: ${PROJECTS}`);
  console.log(`data to first drawn list: median ${median(draws).toFixed(1)} ms  (loads: ${draws.map((d) => d.toFixed(0)).join(' ')})`);
  console.log(`data to cards in the page: median ${median(built).toFixed(1)} ms`);
  console.log(`elements in the page: ${elements}, cards drawn: ${cards}`);

  await page.evaluate(watchKeystrokes);
  const search = page.getByRole('searchbox', { name: 'Search projects' });
  await search.click();
  await search.pressSequentially(SEARCH, { delay: 60 });
  await page.waitForTimeout(200);
  for (let i = 0; i < SEARCH.length; i++) await search.press('Backspace', { delay: 60 });
  await page.waitForTimeout(200);
  const keys = await page.evaluate(() => window.__keystrokes);
  console.log(`keystroke work: median ${median(keys).toFixed(1)} ms, max ${Math.max(...keys).toFixed(1)} ms over ${keys.length} keys`);

  mkdirSync(SHOTS, { recursive: true });
  for (const theme of ['light', 'dark']) {
    await page.evaluate((value) => localStorage.setItem('lumotern.theme', value), theme);
    await page.evaluate(async (value) => {
      await fetch('/bridge', {
        method: 'POST',
        headers: { 'Content-Type': 'application/json', 'X-Lumotern-Token': sessionStorage.getItem('lumotern.webToken') ?? '' },
        body: JSON.stringify({ id: 1, op: 'DBExecute', args: ["INSERT INTO settings (key, value) VALUES ('theme', $1) ON CONFLICT(key) DO UPDATE SET value = excluded.value", [value]] }),
      });
    }, theme);
    await load(page, host.url);
    await page.waitForFunction(() => window.__homeMarks.drawn > 0);
    await page.waitForTimeout(600);
    await page.screenshot({ path: join(SHOTS, `home-${PROJECTS}-${theme}.png`) });
    await page.locator('.projects-home').evaluate((home) => home.scrollTo(0, home.scrollHeight));
    await page.waitForTimeout(300);
    await page.screenshot({ path: join(SHOTS, `home-${PROJECTS}-${theme}-end.png`) });
  }
  console.log(`screenshots: ${SHOTS}`);
  await browser.close();
} finally {
  await host.stop();
}
