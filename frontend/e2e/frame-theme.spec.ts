import { callBridgeFromPage, expect, test } from './fixtures';

const DARK_BACKGROUND = 'rgb(16, 17, 21)';

test('a stored dark theme paints dark before the settings have loaded', async ({ page, appUrl }) => {
  await page.emulateMedia({ colorScheme: 'light' });
  await page.addInitScript(() => localStorage.setItem('lumotern.theme', 'dark'));

  // Hold every bridge call so that nothing from the database can have arrived yet.
  const held: (() => Promise<void>)[] = [];
  let holding = true;
  await page.route('**/bridge', (route) => {
    if (holding) held.push(() => route.continue());
    else void route.continue();
  });

  await page.goto(appUrl);
  await expect(page.getByRole('button', { name: 'Go to all projects' })).toBeVisible();
  expect(held.length).toBeGreaterThan(0);
  expect(await page.evaluate(() => document.documentElement.className)).toBe('dark');
  expect(await page.evaluate(() => getComputedStyle(document.body).backgroundColor)).toBe(DARK_BACKGROUND);

  // A fresh database says "auto", which follows the light system preference once loaded.
  holding = false;
  await Promise.all(held.map((release) => release()));
  await expect(page.locator('html')).toHaveClass('light');
  expect(await page.evaluate(() => localStorage.getItem('lumotern.theme'))).toBe('auto');
});

test('a stored theme other than dark or light makes the head script follow the system', async ({ page, appUrl }) => {
  await page.emulateMedia({ colorScheme: 'dark' });
  await page.addInitScript(() => localStorage.setItem('lumotern.theme', 'sepia'));
  await page.route('**/bridge', () => {});
  await page.goto(appUrl);
  await expect(page.locator('html')).toHaveClass('dark');
});

test('"auto" follows the system at once; a fixed theme does not', async ({ page, appUrl }) => {
  await page.emulateMedia({ colorScheme: 'light' });
  await page.goto(appUrl);
  await expect(page.getByRole('heading', { name: 'Your API work starts here.' })).toBeVisible();
  await expect(page.locator('html')).toHaveClass('light');
  await page.emulateMedia({ colorScheme: 'dark' });
  await expect(page.locator('html')).toHaveClass('dark');

  const stored = await callBridgeFromPage(page, 'DBExecute', ["UPDATE settings SET value = 'light' WHERE key = 'theme'", []]);
  expect(stored.error).toBeUndefined();
  await page.reload();
  await expect(page.locator('html')).toHaveClass('light');
  expect(await page.evaluate(() => localStorage.getItem('lumotern.theme'))).toBe('light');
  await page.emulateMedia({ colorScheme: 'light' });
  await page.emulateMedia({ colorScheme: 'dark' });
  await expect(page.locator('html')).toHaveClass('light');
  expect(await page.evaluate(() => getComputedStyle(document.documentElement).colorScheme)).toBe('light');
});

test('the page head names an icon that loads, so the browser asks for no missing /favicon.ico', async ({ page, appUrl }) => {
  const failed: string[] = [];
  page.on('response', (response) => {
    if (response.status() >= 400) failed.push(`${response.status()} ${response.url()}`);
  });
  await page.goto(appUrl);
  await expect(page.getByRole('heading', { name: 'Your API work starts here.' })).toBeVisible();
  const icon = await page.evaluate(async () => {
    const link = document.querySelector<HTMLLinkElement>('link[rel="icon"]');
    if (!link) return 'no icon link';
    const response = await fetch(link.href);
    return response.ok ? (await response.text()).trimStart().slice(0, 4) : `HTTP ${response.status}`;
  });
  expect(icon).toBe('<svg');
  expect(failed).toEqual([]);
});
