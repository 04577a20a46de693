import { expect, type Page } from '@playwright/test';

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

// Runs one bridge operation with the page's own token.
export async function bridgeFromPage<T>(page: Page, op: string, args: unknown[]): Promise<T> {
  return page.evaluate(
    async ({ op, args }) => {
      const token = sessionStorage.getItem('lumotern.webToken') ?? '';
      const response = await fetch('/bridge', {
        method: 'POST',
        headers: { 'Content-Type': 'application/json', 'X-Lumotern-Token': token },
        body: JSON.stringify({ id: 1, op, args }),
      });
      const answer = (await response.json()) as { result?: unknown; error?: string };
      if (answer.error) throw new Error(answer.error);
      return answer.result as T;
    },
    { op, args },
  );
}

export function selectFromPage<T>(page: Page, query: string, args: unknown[]): Promise<T[]> {
  return bridgeFromPage<T[]>(page, 'DBSelect', [query, args]);
}
