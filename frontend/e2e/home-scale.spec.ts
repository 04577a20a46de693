import type { Locator, Page } from '@playwright/test';
import { callBridgeFromPage, expect, test } from './fixtures';

const LONG_ADDRESS = `https://api.example.com/v2/services/endpoints/${'segment'.repeat(30)}?query=${'x'.repeat(80)}`;

// Projects "Project 1" (oldest) to "Project <count>" (newest), created through the bridge.
async function seedProjects(page: Page, count: number, description = ''): Promise<void> {
  const answer = await callBridgeFromPage(page, 'DBExecute', [
    `WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $1)
     INSERT INTO projects (uid, name, description, iconColor, created_at)
     SELECT printf('00000000-0000-4000-8000-%012d', i), 'Project ' || i, $2, '#245f92',
            datetime('2026-01-01', '+' || i || ' minutes') FROM n`,
    [count, description],
  ]);
  expect(answer.error).toBeUndefined();
}

interface Box {
  x: number;
  y: number;
  width: number;
  height: number;
}

function intersects(a: Box, b: Box): boolean {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

async function boxesOf(page: Page, selector: string): Promise<Box[]> {
  return page.locator(selector).evaluateAll((elements) =>
    elements.map((element) => {
      const { x, y, width, height } = element.getBoundingClientRect();
      return { x, y, width, height };
    }),
  );
}

// Parts of one element measured in a single read: the list and the dialogs animate in, so boxes read one
// after another can come from different frames.
async function boxesInOneFrame(root: Locator, selectors: string[]): Promise<Box[]> {
  return root.evaluate((element, parts) =>
    parts.map((selector) => {
      const part = selector === ':scope' ? element : element.querySelector(selector)!;
      const { x, y, width, height } = part.getBoundingClientRect();
      return { x, y, width, height };
    }), selectors);
}

async function scrollHome(page: Page, to: 'top' | 'middle' | 'end'): Promise<void> {
  await page.locator('.projects-home').evaluate((home, where) => {
    const end = home.scrollHeight - home.clientHeight;
    home.scrollTo(0, where === 'top' ? 0 : where === 'middle' ? end / 2 : end);
  }, to);
  await page.waitForTimeout(100);
}

test('while the first load of the project list runs, the home shows a quiet loading state, not the welcome view', async ({
  page,
  appUrl,
}) => {
  await page.goto(appUrl);
  await seedProjects(page, 3);
  let release: () => void = () => {};
  const held = new Promise<void>((resolve) => (release = resolve));
  await page.route('**/bridge', async (route) => {
    if (route.request().postData()?.includes('FROM projects ORDER BY')) await held;
    await route.continue();
  });
  await page.reload();

  await expect(page.getByRole('status').filter({ hasText: 'Loading projects…' })).toBeAttached();
  await page.waitForTimeout(300);
  await expect(page.getByText('Your API work starts here.')).toHaveCount(0);
  await expect(page.getByText('Create your first project')).toHaveCount(0);

  release();
  await expect(page.getByRole('heading', { name: 'Project 3', level: 3 })).toBeVisible();
  await expect(page.getByText('Your API work starts here.')).toHaveCount(0);
});

test('a thousand projects: only the cards in view are drawn, newest first, and the last one is reached by scrolling', async ({
  page,
  appUrl,
}) => {
  await page.setViewportSize({ width: 1280, height: 800 });
  await page.goto(appUrl);
  await seedProjects(page, 1000);
  await page.reload();

  await expect(page.getByText('1000 workspaces, ready when you are.')).toBeVisible();
  await expect(page.getByRole('heading', { name: 'Project 1000', level: 3 })).toBeVisible();
  expect(await page.locator('.project-card').count()).toBeLessThan(40);

  await scrollHome(page, 'end');
  await expect(page.getByRole('heading', { name: 'Project 1', exact: true, level: 3 })).toBeVisible();
  expect(await page.locator('.project-card').count()).toBeLessThan(40);

  await page.getByRole('searchbox', { name: 'Search projects' }).fill('project 99');
  await expect(page.getByText('11 matches for “project 99”')).toBeVisible();
  await expect(page.locator('.project-card')).toHaveCount(11);
});

for (const [width, columns] of [
  [600, 1],
  [1000, 2],
  [1280, 3],
  [1600, 3],
] as const) {
  test(`at ${width} units wide the grid has ${columns} column(s), the create tile first`, async ({ page, appUrl }) => {
    await page.setViewportSize({ width, height: 900 });
    await page.goto(appUrl);
    await seedProjects(page, 8);
    await page.reload();
    await expect(page.getByRole('heading', { name: 'Project 8', level: 3 })).toBeVisible();

    // Row by row: the cells whose top is the create tile's, once the grid has settled.
    const firstRow = async () => {
      const [tile] = await boxesOf(page, '.create-tile');
      const cells = [tile, ...(await boxesOf(page, '.project-card'))].filter((box) => Math.abs(box.y - tile.y) < 1);
      return { count: cells.length, tileFirst: Math.min(...cells.map((box) => box.x)) === tile.x };
    };
    await expect.poll(firstRow).toEqual({ count: columns, tileFirst: true });
  });
}

for (const width of [1280, 1600]) {
  test(`at ${width} units wide the version badge never covers a card`, async ({ page, appUrl }) => {
    await page.setViewportSize({ width, height: 800 });
    await page.goto(appUrl);
    await seedProjects(page, 40);
    await page.reload();
    const badge = page.getByText('Beta · v0.3.1').locator('..');
    await expect(page.getByRole('heading', { name: 'Project 40', level: 3 })).toBeVisible();

    for (const where of ['top', 'middle', 'end'] as const) {
      await scrollHome(page, where);
      const [badgeBox] = await boxesOf(page, '.beta-badge');
      const cards = await boxesOf(page, '.project-card, .create-tile');
      expect(cards.length).toBeGreaterThan(0);
      for (const card of cards) expect(intersects(badgeBox, card), `badge over a card when scrolled to the ${where}`).toBe(false);
    }
    await expect(badge).toBeInViewport();
  });
}

test('a description without blanks stays inside its card, cut after two lines', async ({ page, appUrl }) => {
  await page.setViewportSize({ width: 1280, height: 800 });
  await page.goto(appUrl);
  await seedProjects(page, 1, LONG_ADDRESS);
  await page.reload();

  const card = page.locator('.project-card').first();
  const description = card.locator('.project-card-description');
  await expect(description).toHaveText(LONG_ADDRESS);
  const [cardBox, textBox, footBox] = await boxesInOneFrame(card, [':scope', '.project-card-description', 'footer']);
  expect(textBox.x + textBox.width).toBeLessThanOrEqual(cardBox.x + cardBox.width);
  expect(textBox.y + textBox.height).toBeLessThanOrEqual(footBox.y);
  const lines = await description.evaluate((element) => {
    const style = getComputedStyle(element);
    return { height: element.clientHeight, line: parseFloat(style.lineHeight), scroll: element.scrollWidth, width: element.clientWidth };
  });
  expect(lines.height).toBeLessThanOrEqual(2 * lines.line + 1);
  expect(lines.scroll).toBeLessThanOrEqual(lines.width);
});

test('the delete dialog centres its heading on its icon tile', async ({ page, appUrl }) => {
  await page.goto(appUrl);
  await seedProjects(page, 1);
  await page.reload();
  await page.getByRole('button', { name: 'Open options for Project 1' }).click();
  await page.getByRole('menuitem', { name: 'Delete' }).click();

  const dialog = page.getByRole('dialog', { name: 'Delete project' });
  const [icon, heading] = await boxesInOneFrame(dialog, ['.modal-icon', 'h2']);
  expect(Math.abs(icon.y + icon.height / 2 - (heading.y + heading.height / 2))).toBeLessThanOrEqual(1.5);
});
