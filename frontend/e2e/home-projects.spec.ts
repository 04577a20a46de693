import { expect, test } from './fixtures';
import { createProject, goHome, selectFromPage } from './home-steps';

interface EnvironmentRow {
  name: string;
  variables: string;
  active: string | null;
}

async function localEnvironmentOf(page: import('@playwright/test').Page, projectName: string) {
  const rows = await selectFromPage<EnvironmentRow>(
    page,
    `SELECT e.name, e.variables, a.environment_id AS active
       FROM environments e
       JOIN projects p ON p.uid = e.project_id
       LEFT JOIN active_project_environments a ON a.project_id = p.uid AND a.environment_id = e.id
      WHERE p.name = $1`,
    [projectName],
  );
  return rows;
}

test('a first start shows the welcome view', async ({ page, appUrl }) => {
  await page.goto(appUrl);
  await expect(page.getByRole('heading', { name: 'Your API work starts here.' })).toBeVisible();
  await expect(page.getByRole('img', { name: 'Lumotern resting calmly' })).toBeVisible();
  await expect(page.getByRole('navigation', { name: 'Primary navigation' })).toHaveCount(0);
  await expect(page.getByRole('button', { name: 'Select project' })).toBeVisible();
  await expect(page.getByRole('button', { name: 'No environment' })).toBeDisabled();
});

for (const baseUrl of ['  http://127.0.0.1:3000  ', '']) {
  test(`creating a project ${baseUrl ? 'with' : 'without'} a base URL opens it on Requests with its Local environment`, async ({
    page,
    appUrl,
  }) => {
    await page.goto(appUrl);
    await createProject(page, ' Payments API ', baseUrl);

    const rail = page.getByRole('navigation', { name: 'Primary navigation' });
    await expect(rail.getByRole('button', { name: 'Requests' })).toHaveAttribute('aria-current', 'page');
    const banner = page.getByRole('banner');
    await expect(banner.getByRole('button', { name: 'Payments API', exact: true })).toBeVisible();
    await expect(banner.getByRole('button', { name: 'Local', exact: true })).toBeEnabled();

    const environments = await localEnvironmentOf(page, ' Payments API ');
    expect(environments).toHaveLength(1);
    expect(environments[0].name).toBe('Local');
    expect(environments[0].active).not.toBeNull();
    const variables = JSON.parse(environments[0].variables) as { key: string; value: string; enabled: number }[];
    expect(variables.map(({ key, value, enabled }) => ({ key, value, enabled }))).toEqual([
      { key: 'baseUrl', value: baseUrl.trim(), enabled: 1 },
    ]);

    const [stored] = await selectFromPage<{ iconColor: string }>(page, 'SELECT iconColor FROM projects', []);
    expect(stored.iconColor).toMatch(/^#[0-9a-f]{6}$/);
  });
}

test('the search field filters the list and the counting line follows', async ({ page, appUrl }) => {
  await page.goto(appUrl);
  for (const name of ['Payments API', 'Billing', 'payments admin']) {
    await createProject(page, name);
    await goHome(page);
  }
  const countingLine = page.locator('.counting-line');
  await expect(countingLine).toHaveText('3 workspaces, ready when you are.');

  const search = page.getByRole('searchbox', { name: 'Search projects' });
  await search.fill('  PAYMENTS ');
  await expect(countingLine).toHaveText('2 matches for “PAYMENTS”');
  const cards = page.getByRole('button', { name: /^Open project / });
  await expect(cards).toHaveCount(2);
  await expect(page.getByRole('heading', { level: 3 })).toHaveText(['payments admin', 'Payments API']);

  await search.fill('zzz');
  await expect(countingLine).toHaveText('0 matches for “zzz”');
  await expect(page.getByText('No project matches that search')).toBeVisible();
  await expect(page.getByRole('button', { name: /Create a new project/ })).toHaveCount(0);

  await page.getByRole('button', { name: 'Clear search' }).click();
  await expect(search).toHaveValue('');
  await expect(countingLine).toHaveText('3 workspaces, ready when you are.');
});

test('deleting the last project from its card menu returns to the welcome view', async ({ page, appUrl }) => {
  await page.goto(appUrl);
  await createProject(page, 'Short lived');
  await goHome(page);

  await page.getByRole('button', { name: 'Open options for Short lived' }).click();
  await page.getByRole('menuitem', { name: 'Delete' }).click();
  const dialog = page.getByRole('dialog', { name: 'Delete project' });
  await expect(dialog).toContainText('Are you sure you want to delete all the APIs in the project "Short lived"?');
  await dialog.getByRole('button', { name: 'Delete Project', exact: true }).click();

  await expect(dialog).toBeHidden();
  await expect(page.getByRole('heading', { name: 'Your API work starts here.' })).toBeVisible();
  expect(await selectFromPage(page, 'SELECT uid FROM projects', [])).toEqual([]);
  expect(await selectFromPage(page, 'SELECT id FROM environments', [])).toEqual([]);
});

test('a press outside an open card menu closes it without opening the card', async ({ page, appUrl }) => {
  await page.goto(appUrl);
  await createProject(page, 'Kept closed');
  await goHome(page);

  const card = page.getByRole('button', { name: 'Open project Kept closed' });
  await page.getByRole('button', { name: 'Open options for Kept closed' }).click();
  await expect(page.getByRole('menu')).toBeVisible();
  await card.click({ position: { x: 60, y: 120 } });
  await expect(page.getByRole('menu')).toHaveCount(0);
  await expect(page.getByRole('navigation', { name: 'Primary navigation' })).toHaveCount(0);

  await card.click({ position: { x: 60, y: 120 } });
  await expect(page.getByRole('navigation', { name: 'Primary navigation' })).toBeVisible();
});

test('the entrance animations stand still when the system asks for reduced motion', async ({ page, appUrl }) => {
  const animationOf = (selector: string) =>
    page.locator(selector).first().evaluate((element) => getComputedStyle(element).animationName);

  await page.goto(appUrl);
  await expect(page.getByRole('heading', { name: 'Your API work starts here.' })).toBeVisible();
  expect(await animationOf('.welcome-intro')).toBe('rise-in');
  expect(await animationOf('.welcome-mascot')).toBe('mascot-settle');

  await page.emulateMedia({ reducedMotion: 'reduce' });
  for (const selector of ['.welcome-intro', '.value-tiles', '.workspace-preview', '.welcome-mascot']) {
    expect(await animationOf(selector)).toBe('none');
  }
});
