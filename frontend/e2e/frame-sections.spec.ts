import { expect, test } from './fixtures';
import { createProject, goHome } from './home-steps';

test('the rail moves between the four sections and the pages lead back to Requests', async ({ page, appUrl }) => {
  await page.goto(appUrl);
  await createProject(page, 'Atlas');
  const rail = page.getByRole('navigation', { name: 'Primary navigation' });
  await expect(rail).toContainText('Local first');

  for (const [label, heading] of [
    ['Variables', 'Environments & Variables'],
    ['History', 'Request History'],
    ['Settings', 'Project Settings'],
  ]) {
    await rail.getByRole('button', { name: label }).click();
    await expect(rail.getByRole('button', { name: label })).toHaveAttribute('aria-current', 'page');
    await expect(page.getByRole('heading', { level: 1, name: heading })).toBeVisible();
    await page.getByRole('button', { name: 'Back to Requests' }).click();
    await expect(rail.getByRole('button', { name: 'Requests' })).toHaveAttribute('aria-current', 'page');
  }
});

test('the search text survives opening and closing a project', async ({ page, appUrl }) => {
  await page.goto(appUrl);
  await createProject(page, 'Orion');
  await goHome(page);
  await createProject(page, 'Vega');
  await goHome(page);

  const search = page.getByRole('searchbox', { name: 'Search projects' });
  await search.fill('ori');
  await expect(page.getByRole('heading', { level: 3 })).toHaveText(['Orion']);
  await page.getByRole('button', { name: 'Open project Orion' }).click();
  await expect(page.getByRole('navigation', { name: 'Primary navigation' })).toBeVisible();
  await expect(search).toHaveValue('ori');

  await goHome(page);
  await expect(page.locator('.counting-line')).toHaveText('1 match for “ori”');
});

test('switching projects from the title bar menu opens the other project on Requests', async ({ page, appUrl }) => {
  await page.goto(appUrl);
  await createProject(page, 'First');
  await goHome(page);
  await createProject(page, 'Second');

  const rail = page.getByRole('navigation', { name: 'Primary navigation' });
  await rail.getByRole('button', { name: 'History' }).click();
  await page.getByRole('banner').getByRole('button', { name: 'Second', exact: true }).click();
  await page.getByRole('menuitemradio', { name: 'First' }).click();
  await expect(page.getByRole('banner').getByRole('button', { name: 'First', exact: true })).toBeVisible();
  await expect(rail.getByRole('button', { name: 'Requests' })).toHaveAttribute('aria-current', 'page');
});

test('a section view is fetched only when first shown, with a loading status meanwhile', async ({ page, appUrl }) => {
  const fetched: string[] = [];
  page.on('request', (request) => fetched.push(new URL(request.url()).pathname));
  let releaseWorkspace: () => void = () => {};
  await page.route(/\/assets\/Workspace-[^/]*\.js$/, async (route) => {
    await new Promise<void>((release) => (releaseWorkspace = release));
    await route.continue();
  });

  await page.goto(appUrl);
  await expect(page.getByRole('heading', { name: 'Your API work starts here.' })).toBeVisible();
  expect(fetched.filter((path) => /\/(Workspace|EnvironmentsPage|HistoryPage|ProjectSettingsPage)-/.test(path))).toEqual([]);

  await createProject(page, 'Lazy');
  await expect(page.getByRole('status').filter({ hasText: 'Loading workspace…' })).toBeVisible();
  releaseWorkspace();
  await expect(page.getByRole('heading', { name: 'Collections' })).toBeVisible();
  await expect(page.getByText('Loading workspace…')).toHaveCount(0);
});
