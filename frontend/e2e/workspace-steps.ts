import { expect, type Locator, type Page } from '@playwright/test';
import { callBridgeFromPage } from './fixtures';

export function sidebar(page: Page): Locator {
  return page.locator('aside.collections-sidebar');
}

export function treeRow(page: Page, label: string): Locator {
  return sidebar(page).getByRole('treeitem', { name: label, exact: true });
}

export function toasts(page: Page): Locator {
  return page.getByRole('region', { name: 'Notifications' }).getByRole('status');
}

export async function runFromPage(page: Page, query: string, args: unknown[] = []): Promise<void> {
  const answer = await callBridgeFromPage(page, 'DBExecute', [query, args]);
  if (answer.error !== undefined) throw new Error(answer.error);
}

export async function chooseNewItem(page: Page, item: 'New Request' | 'Import cURL' | 'New Folder'): Promise<void> {
  await sidebar(page).getByRole('button', { name: 'New item' }).click();
  await page.getByRole('menuitem', { name: item }).click();
}

export async function createFolderThroughDialog(page: Page, name: string): Promise<void> {
  const dialog = page.getByRole('dialog', { name: 'Create New Folder' });
  await dialog.getByLabel('Default Name').fill(name);
  await dialog.getByRole('button', { name: 'Create Folder' }).click();
  await expect(dialog).toBeHidden();
}

// Presses the row's grip and moves in steps (past the 5 px activation) to the target point.
export async function dragRequest(page: Page, label: string, to: { x: number; y: number }): Promise<void> {
  const row = treeRow(page, label);
  await row.hover();
  const grip = row.getByLabel('Drag to move');
  const box = (await grip.boundingBox())!;
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
  await page.mouse.down();
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2 + 8, { steps: 3 });
  await page.mouse.move(to.x, to.y, { steps: 8 });
}

export async function centreOf(locator: Locator): Promise<{ x: number; y: number }> {
  const box = (await locator.boundingBox())!;
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}
