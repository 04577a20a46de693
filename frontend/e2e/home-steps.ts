import { expect, type Page } from '@playwright/test';
import { callBridgeFromPage } from './fixtures';

// Creates a project through the create dialog, from the welcome view or the list view.
export async function createProject(page: Page, name: string, baseUrl = ''): Promise<void> {
  await page.getByRole('button', { name: /^(Create your first project|New project)$/ }).click();
  const dialog = page.getByRole('dialog', { name: 'Create a project' });
  await dialog.getByPlaceholder('Payments API').fill(name);
  if (baseUrl) await dialog.getByLabel('Base URL').fill(baseUrl);
  await dialog.getByRole('button', { name: 'Create Project', exact: true }).click();
  await expect(dialog).toBeHidden();
}

export async function goHome(page: Page): Promise<void> {
  await page.getByRole('button', { name: 'Go to all projects' }).click();
}

// Rows of one query, run from inside the page; a host error fails the test.
export async function selectFromPage<T>(page: Page, query: string, args: unknown[]): Promise<T[]> {
  const answer = await callBridgeFromPage(page, 'DBSelect', [query, args]);
  if (answer.error !== undefined) throw new Error(answer.error);
  return answer.result as T[];
}
