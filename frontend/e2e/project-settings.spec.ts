import { expect, test } from './fixtures';
import { createProject, selectFromPage } from './home-steps';
import { rail } from './environments-steps';

// Each test drives a fresh host through many writes and toasts.
test.slow();

interface ProjectRow {
  name: string;
  description: string;
  iconColor: string;
}

async function openProjectSettings(page: import('@playwright/test').Page): Promise<void> {
  await rail(page).getByRole('button', { name: 'Settings' }).click();
  await expect(page.getByRole('heading', { level: 1, name: 'Project Settings' })).toBeVisible();
}

test('rename, description and accent are saved with the "Changes saved" badge', async ({ page, appUrl }) => {
  await page.goto(appUrl);
  await createProject(page, 'Atlas');
  await openProjectSettings(page);

  const name = page.getByPlaceholder('Enter project name');
  const save = page.getByRole('button', { name: 'Save changes' });
  await expect(name).toHaveValue('Atlas');
  await name.fill('   ');
  await expect(save).toBeDisabled();

  await name.fill('  Atlas Prime ');
  await page.getByPlaceholder('Add a brief description for this workspace').fill('  Orbital APIs ');
  await page.getByRole('radio', { name: 'Forest Emerald' }).click();
  // The header tile follows at once; the title bar's dot only after saving.
  await expect(page.locator('.page-header-icon')).toHaveCSS('background-color', 'rgb(21, 128, 61)');
  await save.click();

  await expect(page.getByRole('status').filter({ hasText: 'Changes saved' })).toBeVisible();
  await expect(name).toHaveValue('Atlas Prime');
  await expect(page.getByRole('radio', { name: 'Forest Emerald' })).toHaveAttribute('aria-checked', 'true');
  const rows = await selectFromPage<ProjectRow>(page, 'SELECT name, description, iconColor FROM projects', []);
  expect(rows).toEqual([{ name: 'Atlas Prime', description: 'Orbital APIs', iconColor: '#15803d' }]);
  await expect(page.getByRole('banner').getByRole('button', { name: 'Atlas Prime', exact: true })).toBeVisible();
  // The badge goes 3 seconds later.
  await expect(page.getByText('Changes saved')).toBeHidden({ timeout: 6000 });

  // Enter in the name field saves too; an emptied description is stored empty.
  await page.getByPlaceholder('Add a brief description for this workspace').fill('');
  await name.press('Enter');
  await expect(page.getByText('Changes saved')).toBeVisible();
  await expect
    .poll(async () => (await selectFromPage<ProjectRow>(page, 'SELECT description FROM projects', []))[0].description)
    .toBe('');
});

test('the overview counts the project environments and copies the identifier', async ({ page, appUrl, context }) => {
  await context.grantPermissions(['clipboard-read', 'clipboard-write']);
  await page.goto(appUrl);
  await createProject(page, 'Atlas');
  await openProjectSettings(page);

  await expect(page.getByRole('group', { name: 'Environments' })).toContainText('1');
  await expect(page.getByRole('group', { name: 'Requests' })).toContainText('0');
  await expect(page.getByRole('group', { name: 'Collections' })).toContainText('0');
  const [{ uid }] = await selectFromPage<{ uid: string }>(page, 'SELECT uid FROM projects', []);
  await expect(page.locator('.ps-meta code')).toHaveText(uid);
  await expect(page.getByText('Last Opened')).toBeVisible();

  await page.getByRole('button', { name: 'Copy UID' }).click();
  await expect(page.locator('.ps-copied')).toBeVisible();
  expect(await page.evaluate(() => navigator.clipboard.readText())).toBe(uid);

  await page.getByRole('button', { name: 'Open Environments & Variables' }).click();
  await expect(page.getByRole('heading', { level: 1, name: 'Environments & Variables' })).toBeVisible();
});

test('deleting the project from its settings page returns home', async ({ page, appUrl }) => {
  await page.goto(appUrl);
  await createProject(page, 'Doomed');
  await openProjectSettings(page);
  await page.getByRole('button', { name: 'Delete this project' }).click();
  const dialog = page.getByRole('dialog', { name: 'Delete project' });
  await expect(dialog).toContainText('"Doomed"');
  await dialog.getByRole('button', { name: 'Delete Project', exact: true }).click();
  await expect(page.getByRole('heading', { name: 'Your API work starts here.' })).toBeVisible();
  expect(await selectFromPage(page, 'SELECT uid FROM projects', [])).toEqual([]);
});
