import { expect, type Page } from '@playwright/test';
import { createProject } from './home-steps';
import { chooseNewItem, toasts } from './workspace-steps';

// A new project with one request to baseUrl + path, sent once.
export async function sendNewRequest(page: Page, baseUrl: string, path: string): Promise<void> {
  await createProject(page, 'Saved', baseUrl);
  await chooseNewItem(page, 'New Request');
  const url = page.getByLabel('Request URL');
  await url.press('End');
  await url.pressSequentially(path);
  await page.getByRole('button', { name: 'Send', exact: true }).click();
  await expect(page.getByTestId('response-status')).toHaveText('200 OK');
}

export function responseTab(page: Page, name: string | RegExp) {
  return page.getByRole('tablist', { name: 'Response view' }).getByRole('tab', { name });
}

// Saves the current response through the dialog, under the given name or the proposed one.
export async function saveResponse(page: Page, name?: string): Promise<void> {
  await page.getByRole('button', { name: 'Save Response' }).click();
  const dialog = page.getByRole('dialog', { name: 'Save Response' });
  if (name !== undefined) await dialog.getByPlaceholder('Response name').fill(name);
  await dialog.getByRole('button', { name: 'Save', exact: true }).click();
  await expect(dialog).toBeHidden();
  await expect(toasts(page).filter({ hasText: 'Response saved' }).first()).toBeVisible();
}

export function savedList(page: Page) {
  return page.getByRole('list', { name: 'Saved responses' });
}

export function savedEntryHeaders(page: Page) {
  return savedList(page).locator('.saved-entry-toggle');
}
