import { expect, test } from './fixtures';
import { createProject } from './home-steps';
import {
  createEnvironment,
  environmentList,
  keyCells,
  nameField,
  openVariables,
  toast,
  valueCells,
} from './environments-steps';

test('a project opened for the first time shows Local with baseUrl, and one active variable resolved', async ({ page, appUrl }) => {
  await page.goto(appUrl);
  await createProject(page, 'Atlas');
  await openVariables(page);

  await expect(nameField(page)).toHaveValue('Local');
  await expect(environmentList(page, 'Project').locator('.env-row-selected')).toHaveText('Local');
  await expect(keyCells(page)).toHaveCount(2);
  await expect(keyCells(page).nth(0)).toHaveValue('baseUrl');
  await expect(valueCells(page).nth(0)).toHaveValue('');
  await expect(page.getByRole('checkbox', { name: 'Active, row 1' })).toBeChecked();
  await expect(keyCells(page).nth(1)).toHaveValue('');
  await expect(page.getByText('No global environments yet.')).toBeVisible();
  await expect(page.getByRole('switch', { name: 'Deactivate environment: Local' })).toHaveAttribute('aria-checked', 'true');

  await page.getByRole('tab', { name: 'Resolved Active Context' }).click();
  const projectTile = page.getByRole('group', { name: 'Active Project Environment' });
  await expect(projectTile).toContainText('Local');
  await expect(projectTile).toContainText('1 active variables');
  await expect(page.getByRole('group', { name: 'Active Global Environment' })).toContainText('None (inactive)');
  const rows = page.locator('.env-resolved-table tbody tr');
  await expect(rows).toHaveCount(1);
  await expect(rows.locator('td')).toHaveText(['{{baseUrl}}', '', 'Project']);

  // Switching tabs keeps the page's own state.
  await page.getByRole('tab', { name: 'Environments Manager' }).click();
  await expect(nameField(page)).toHaveValue('Local');
});

test('a saved new name spreads, empty, to the sibling environment but not to the globals', async ({ page, appUrl }) => {
  await page.goto(appUrl);
  await createProject(page, 'Atlas');
  await openVariables(page);
  await createEnvironment(page, 'Global One', 'Global Scope');
  await createEnvironment(page, 'Staging');
  // The new environment inherits its sibling's names and is selected.
  await expect(nameField(page)).toHaveValue('Staging');
  await expect(keyCells(page).nth(0)).toHaveValue('baseUrl');

  await environmentList(page, 'Project').getByRole('button', { name: 'Local' }).click();
  await expect(nameField(page)).toHaveValue('Local');
  await keyCells(page).nth(1).fill('  token  ');
  // Typing into the last row adds an empty row at once.
  await expect(keyCells(page)).toHaveCount(3);
  await valueCells(page).nth(1).fill('secret');
  await valueCells(page).nth(2).fill('value without a key');
  await page.getByRole('button', { name: 'Save Variables' }).click();
  await expect(toast(page, 'Environment variables saved')).toBeVisible();
  // The table keeps showing what was typed.
  await expect(keyCells(page).nth(1)).toHaveValue('  token  ');
  await expect(valueCells(page).nth(2)).toHaveValue('value without a key');

  await environmentList(page, 'Project').getByRole('button', { name: 'Staging' }).click();
  await expect(keyCells(page)).toHaveCount(3);
  await expect(keyCells(page).nth(1)).toHaveValue('token');
  await expect(valueCells(page).nth(1)).toHaveValue('');

  await environmentList(page, 'Project').getByRole('button', { name: 'Local' }).click();
  await expect(keyCells(page)).toHaveCount(3);
  await expect(keyCells(page).nth(1)).toHaveValue('token');
  await expect(valueCells(page).nth(1)).toHaveValue('secret');

  await environmentList(page, 'Global').getByRole('button', { name: 'Global One' }).click();
  await expect(keyCells(page)).toHaveCount(1);
  await expect(keyCells(page).nth(0)).toHaveValue('');
});

test('leaving the name field renames, also unchanged, and refuses a blank name', async ({ page, appUrl }) => {
  await page.goto(appUrl);
  await createProject(page, 'Atlas');
  await openVariables(page);
  const list = environmentList(page, 'Project');

  await nameField(page).fill('  Development ');
  await keyCells(page).nth(0).click();
  await expect(toast(page, 'Environment renamed')).toBeVisible();
  await expect(list.getByRole('button', { name: 'Development' })).toBeVisible();
  await expect(page.getByRole('banner').locator('.environment-selector')).toContainText('Development');

  await nameField(page).focus();
  await expect(toast(page, 'Environment renamed')).toHaveCount(0, { timeout: 5000 });
  await keyCells(page).nth(0).click();
  await expect(toast(page, 'Environment renamed')).toBeVisible();

  await nameField(page).fill('   ');
  await keyCells(page).nth(0).click();
  await expect(toast(page, 'Name cannot be empty')).toBeVisible();
  await expect(list.getByRole('button', { name: 'Development' })).toBeVisible();
});

test('a new global environment is active at once, on the resolved tab and in the title bar, both ways', async ({ page, appUrl }) => {
  await page.goto(appUrl);
  await createProject(page, 'Atlas');
  await openVariables(page);
  await createEnvironment(page, 'Shared', 'Global Scope');

  const selector = page.getByRole('banner').locator('.environment-selector');
  await expect(selector).toContainText('+ Shared global');
  const globalSwitch = page.getByRole('switch', { name: /Shared$/ });
  await expect(globalSwitch).toHaveAttribute('aria-checked', 'true');
  await expect(page.locator('.env-scope-badge')).toHaveText('Global Scope');

  await page.getByRole('tab', { name: 'Resolved Active Context' }).click();
  await expect(page.getByRole('group', { name: 'Active Global Environment' })).toContainText('Shared');
  // Its set is empty, so only the project's baseUrl resolves.
  await expect(page.locator('.env-resolved-table tbody tr td')).toHaveText(['{{baseUrl}}', '', 'Project']);

  // The page's switch moves the title bar ...
  await page.getByRole('tab', { name: 'Environments Manager' }).click();
  await globalSwitch.click();
  await expect(globalSwitch).toHaveAttribute('aria-checked', 'false');
  await expect(selector).not.toContainText('Shared');
  // ... and the title bar moves the page's switch.
  await selector.click();
  await page.getByRole('menuitemcheckbox', { name: 'Shared' }).click();
  await expect(globalSwitch).toHaveAttribute('aria-checked', 'true');
  await selector.click();
  await page.getByRole('menuitemcheckbox', { name: 'Local' }).click();
  await expect(page.getByRole('switch', { name: /Local$/ })).toHaveAttribute('aria-checked', 'false');
});

test('deleting the selected environment selects the next one, then the globals, then nothing', async ({ page, appUrl }) => {
  await page.goto(appUrl);
  await createProject(page, 'Atlas');
  await openVariables(page);
  await createEnvironment(page, 'Staging');
  await expect(nameField(page)).toHaveValue('Staging');

  await page.getByRole('button', { name: 'Delete', exact: true }).click();
  const dialog = page.getByRole('dialog', { name: 'Delete Environment' });
  await expect(dialog).toContainText('Are you sure you want to delete the environment "Staging"? All its variables will be permanently removed.');
  await dialog.getByRole('button', { name: 'Cancel' }).click();
  await expect(dialog).toBeHidden();
  await expect(nameField(page)).toHaveValue('Staging');

  await page.getByRole('button', { name: 'Delete', exact: true }).click();
  await dialog.getByRole('button', { name: 'Delete', exact: true }).click();
  await expect(toast(page, "Environment 'Staging' deleted")).toBeVisible();
  await expect(dialog).toBeHidden();
  await expect(nameField(page)).toHaveValue('Local');
  // The deleted one was active: the newest remaining one is active now.
  await expect(page.getByRole('switch', { name: /Local$/ })).toHaveAttribute('aria-checked', 'true');

  await createEnvironment(page, 'Shared', 'Global Scope');
  await environmentList(page, 'Project').getByRole('button', { name: 'Local' }).click();
  await page.getByRole('button', { name: 'Delete', exact: true }).click();
  await dialog.getByRole('button', { name: 'Delete', exact: true }).click();
  await expect(nameField(page)).toHaveValue('Shared');
  await expect(page.getByText('No project environments yet.')).toBeVisible();

  await page.getByRole('button', { name: 'Delete', exact: true }).click();
  await dialog.getByRole('button', { name: 'Delete', exact: true }).click();
  await expect(page.getByText('No environment selected')).toBeVisible();
  await expect(page.getByRole('banner').locator('.environment-selector')).toContainText('No environment');
});

test('creating without a name warns and keeps the form; Cancel keeps what was typed', async ({ page, appUrl }) => {
  await page.goto(appUrl);
  await createProject(page, 'Atlas');
  await openVariables(page);
  await page.getByRole('button', { name: 'New', exact: true }).click();
  const form = page.getByRole('group', { name: 'Create New Environment' });
  const field = form.getByPlaceholder('e.g. Staging, Production');
  await expect(field).toBeFocused();
  await field.fill('   ');
  await field.press('Enter');
  await expect(toast(page, 'Environment name is required')).toBeVisible();
  await field.fill('Prod');
  await form.getByRole('button', { name: 'Cancel' }).click();
  await expect(form).toBeHidden();
  await page.getByRole('button', { name: 'New', exact: true }).click();
  await expect(field).toHaveValue('Prod');
  await field.press('Enter');
  await expect(toast(page, "Environment 'Prod' created")).toBeVisible();
  await expect(form).toBeHidden();
});
