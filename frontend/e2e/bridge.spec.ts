import { callBridgeFromPage, expect, test } from './fixtures';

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

  await callBridgeFromPage(page, 'DBExecute', ['CREATE TABLE e2e_notes (id TEXT, n REAL)', []]);
  await callBridgeFromPage(page, 'DBExecute', ['INSERT INTO e2e_notes VALUES ($1, $2)', ['a', 2]]);
  expect(await callBridgeFromPage(page, 'DBSelect', ['SELECT * FROM e2e_notes', []])).toEqual({
    id: 1,
    result: [{ id: 'a', n: 2 }],
  });

  // A reload has no fragment any more; the token comes from session storage.
  await page.reload();
  expect((await callBridgeFromPage(page, 'DBSelect', ['SELECT count(*) AS c FROM e2e_notes', []])).result).toEqual([{ c: 1 }]);
});

test('the page sees the browser-mode answers of the host', async ({ page, appUrl }) => {
  await page.goto(appUrl);
  expect(await callBridgeFromPage(page, 'OpenFileDialog', [])).toEqual({
    id: 1,
    error: 'file dialog is not available in the browser',
  });
  const status = await page.evaluate(async () => (await fetch('/bridge', { method: 'POST', body: '{}' })).status);
  expect(status).toBe(401);
});
