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
  const header = page.locator('.request-header');
  await expect(header.getByLabel('Draft / Unsaved changes')).toBeVisible();
  const before = echo.received.length;

  await page.getByRole('button', { name: 'Send', exact: true }).click();
  await expect(page.getByTestId('response-status')).toContainText('200 OK');
  await expect(page.getByTestId('response-body')).toContainText('"url": "/items"');
  // The mark clears once the final write has landed.
  await expect(header.getByLabel('Draft / Unsaved changes')).toHaveCount(0);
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

test('Cancel ends a send that waits on a silent server, and the redirect setting reaches the engine', async ({ page, lumotern }) => {
  // Two sends and a trip through the Settings dialog.
  test.slow();
  await page.goto(lumotern.url);
  await createProject(page, 'Echo', echo.origin);
  await chooseNewItem(page, 'New Request');
  const url = page.getByLabel('Request URL');
  await url.press('End');
  await url.pressSequentially('silent');

  const before = echo.received.length;
  await page.getByRole('button', { name: 'Send', exact: true }).click();
  await expect(page.getByRole('button', { name: 'Sending...' })).toBeDisabled();
  await expect.poll(() => echo.received.length).toBe(before + 1);
  await page.getByRole('button', { name: 'Cancel', exact: true }).click();
  await expect(page.getByText('request cancelled')).toBeVisible();
  await expect(page.getByRole('button', { name: 'Cancel', exact: true })).toHaveCount(0);
  await expect(page.getByRole('button', { name: 'Send', exact: true })).toBeEnabled();

  await page.getByRole('banner').getByRole('button', { name: 'Open general settings' }).click();
  const dialog = page.getByRole('dialog', { name: 'Settings' });
  await dialog.getByRole('navigation', { name: 'Settings categories' }).getByRole('button', { name: 'General', exact: true }).click();
  await dialog.getByRole('switch', { name: 'Follow HTTP Redirects' }).click();
  await expect(dialog.getByRole('switch', { name: 'Follow HTTP Redirects' })).toHaveAttribute('aria-checked', 'false');
  await page.keyboard.press('Escape');
  await expect(dialog).toHaveCount(0);

  await url.fill('{{baseUrl}}/redirect');
  await page.getByRole('button', { name: 'Send', exact: true }).click();
  await expect(page.getByText('302 Found')).toBeVisible();
  await expect(page.getByText('redirecting', { exact: true })).toBeVisible();
});
