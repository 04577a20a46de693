import { expect, type Locator, type Page } from '@playwright/test';

export function rail(page: Page): Locator {
  return page.getByRole('navigation', { name: 'Primary navigation' });
}

export function toast(page: Page, text: string): Locator {
  return page.getByRole('region', { name: 'Notifications' }).getByText(text, { exact: true });
}

export async function openVariables(page: Page): Promise<void> {
  await rail(page).getByRole('button', { name: 'Variables' }).click();
  await expect(page.getByRole('heading', { level: 1, name: 'Environments & Variables' })).toBeVisible();
}

export function environmentList(page: Page, scope: 'Project' | 'Global'): Locator {
  return page.getByRole('list', { name: `${scope} Environments` });
}

// The name field of the editor panel (the create form's field has a placeholder).
export function nameField(page: Page): Locator {
  return page.locator('.env-name-field');
}

export function keyCells(page: Page): Locator {
  return page.getByPlaceholder('VARIABLE_NAME');
}

export function valueCells(page: Page): Locator {
  return page.getByPlaceholder('value or secret');
}

export async function createEnvironment(page: Page, name: string, scope: 'Project Scope' | 'Global Scope' = 'Project Scope'): Promise<void> {
  await page.getByRole('button', { name: 'New', exact: true }).click();
  const form = page.getByRole('group', { name: 'Create New Environment' });
  await form.getByPlaceholder('e.g. Staging, Production').fill(name);
  if (scope === 'Global Scope') {
    await form.getByRole('button', { name: 'Scope' }).click();
    await page.getByRole('option', { name: 'Global Scope' }).click();
  }
  await form.getByRole('button', { name: 'Create', exact: true }).click();
  await expect(toast(page, `Environment '${name.trim()}' created`)).toBeVisible();
}
