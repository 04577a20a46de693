import { expect, test } from './fixtures';

interface BridgeAnswer {
  id: number;
  result?: unknown;
  error?: string;
}

// Runs one bridge call from inside the page, with the token the page keeps for itself.
async function callFromPage(page: import('@playwright/test').Page, op: string, args: unknown[]): Promise<BridgeAnswer> {
  return page.evaluate(
    async ({ op, args }) => {
      const token = sessionStorage.getItem('lumotern.webToken') ?? '';
      const response = await fetch('/bridge', {
        method: 'POST',
        headers: { 'Content-Type': 'application/json', 'X-Lumotern-Token': token },
        body: JSON.stringify({ id: 1, op, args }),
      });
      return (await response.json()) as BridgeAnswer;
    },
    { op, args },
  );
}

test('the page loads from lumotern-web, keeps its token out of the address bar and reaches the store', async ({
  page,
  appUrl,
  lumotern,
}) => {
  // The interface's own start-up loads come through its bridge client.
  const firstCall = page.waitForResponse((response) => response.url().endsWith('/bridge'));
  await page.goto(appUrl);
  const answer = await firstCall;
  expect(answer.status()).toBe(200);
  expect(await answer.json()).toHaveProperty('result');
  await expect(page).toHaveTitle('Lumotern');
  await expect(page.locator('#root')).not.toBeEmpty();
  expect(page.url()).toBe(`${lumotern.origin}/`);
  expect(await page.evaluate(() => sessionStorage.getItem('lumotern.webToken'))).toBe(lumotern.token);

  await callFromPage(page, 'DBExecute', ['CREATE TABLE e2e_notes (id TEXT, n REAL)', []]);
  await callFromPage(page, 'DBExecute', ['INSERT INTO e2e_notes VALUES ($1, $2)', ['a', 2]]);
  expect(await callFromPage(page, 'DBSelect', ['SELECT * FROM e2e_notes', []])).toEqual({
    id: 1,
    result: [{ id: 'a', n: 2 }],
  });

  // A reload has no fragment any more; the token comes from session storage.
  await page.reload();
  expect((await callFromPage(page, 'DBSelect', ['SELECT count(*) AS c FROM e2e_notes', []])).result).toEqual([{ c: 1 }]);
});

test('the page sees the browser-mode answers of the host', async ({ page, appUrl }) => {
  await page.goto(appUrl);
  expect(await callFromPage(page, 'OpenFileDialog', [])).toEqual({
    id: 1,
    error: 'file dialog is not available in the browser',
  });
  const status = await page.evaluate(async () => (await fetch('/bridge', { method: 'POST', body: '{}' })).status);
  expect(status).toBe(401);
});
