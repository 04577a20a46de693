import { startEchoServer, type EchoServer } from '../tests/echoServer';
import { expect, test } from './fixtures';
import { createProject, selectFromPage } from './home-steps';
import { rail } from './environments-steps';
import { chooseNewItem } from './workspace-steps';

let echo: EchoServer;
test.beforeAll(async () => {
  echo = await startEchoServer();
});
test.afterAll(async () => {
  await echo.close();
});

test('Send and Ctrl+Enter reach the server, show the response, save the request and fill the history', async ({ page, lumotern }) => {
  await page.goto(lumotern.url);
  await createProject(page, 'Echo', echo.origin);
  await chooseNewItem(page, 'New Request');
  const url = page.getByLabel('Request URL');
  await expect(url).toBeFocused();
  await url.press('End');
  await url.pressSequentially('items');
  const before = echo.received.length;

  await page.getByRole('button', { name: 'Send', exact: true }).click();
  await expect(page.getByTestId('response-status')).toContainText('200 OK');
  await expect(page.getByTestId('response-body')).toContainText('"url": "/items"');
  await expect(page.locator('.request-header')).not.toContainText('Unsaved');
  const [saved] = await selectFromPage<{ url: string; response: string }>(page, 'SELECT url, response FROM requests', []);
  expect(saved.url).toBe('{{baseUrl}}/items');
  expect(JSON.parse(saved.response)).toMatchObject({ status: 200 });

  await page.getByTestId('response-body').click();
  await page.keyboard.press('ControlOrMeta+Enter');
  await expect.poll(() => echo.received.length).toBe(before + 2);

  await rail(page).getByRole('button', { name: 'History' }).click();
  const entries = page.getByRole('list', { name: 'Sent requests' }).getByRole('listitem');
  await expect(entries).toHaveCount(2);
  await expect(entries.first()).toContainText(`${echo.origin}/items`);
});
