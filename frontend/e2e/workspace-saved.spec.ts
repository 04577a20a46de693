import { readFileSync } from 'node:fs';
import { pngImage } from '../tests/pngImage';
import { startResponseServer, type ResponseServer } from '../tests/responseServer';
import { expect, test } from './fixtures';
import { responseTab, saveResponse, savedEntryHeaders, savedList, sendNewRequest } from './saved-steps';
import { sidebar, toasts } from './workspace-steps';

// Each test starts its own host and sends real requests through the interface.
test.slow();

const PNG = pngImage(64, 48, [40, 120, 200]);

let server: ResponseServer;
test.beforeAll(async () => {
  server = await startResponseServer({
    '/items': { contentType: 'application/json', body: '{"items":[1,2,3]}' },
    '/image.png': { contentType: 'image/png', body: PNG },
  });
});
test.afterAll(async () => {
  await server.close();
});

test('two saves are listed newest first after a restart; deleting them one by one empties the list', async ({ page, lumotern }) => {
  await page.goto(lumotern.url);
  await sendNewRequest(page, server.origin, 'items');

  await page.getByRole('button', { name: 'Save Response' }).click();
  const proposed = await page.getByPlaceholder('Response name').inputValue();
  expect(proposed).toMatch(/ - \S/);
  await page.getByRole('dialog', { name: 'Save Response' }).getByRole('button', { name: 'Cancel' }).click();
  await saveResponse(page, 'first');
  await saveResponse(page, 'second');
  await expect(responseTab(page, 'Saved (2)')).toBeVisible();

  const restarted = await lumotern.restart();
  try {
    await page.goto(restarted.url);
    await page.getByRole('button', { name: 'Open project Saved' }).click();
    await sidebar(page).getByRole('treeitem').first().click();
    await expect(page.getByTestId('response-status')).toHaveText('200 OK');
    await responseTab(page, /^Saved/).click();
    await expect(savedEntryHeaders(page)).toHaveCount(2);
    await expect(savedEntryHeaders(page).nth(0)).toContainText('second');
    await expect(savedEntryHeaders(page).nth(1)).toContainText('first');
    await expect(savedEntryHeaders(page).nth(0)).toContainText('200');
    await expect(responseTab(page, 'Saved (2)')).toBeVisible();

    await savedEntryHeaders(page).nth(1).click();
    await expect(savedList(page).getByTestId('response-body')).toContainText('"items": [');

    await savedList(page).getByRole('button', { name: 'Delete second' }).click();
    await expect(toasts(page).filter({ hasText: 'Saved response deleted' }).first()).toBeVisible();
    await expect(savedEntryHeaders(page)).toHaveCount(1);
    await expect(savedEntryHeaders(page)).toContainText('first');
    await savedList(page).getByRole('button', { name: 'Delete first' }).click();
    await expect(page.getByText('No saved responses yet')).toBeVisible();
    await expect(responseTab(page, 'Saved')).toBeVisible();
  } finally {
    await restarted.stop();
  }
});

test('a PNG response offers no Preview and its Save file download is response.png with the same bytes', async ({ page, lumotern }) => {
  await page.goto(lumotern.url);
  await sendNewRequest(page, server.origin, 'image.png');
  await expect(responseTab(page, 'Response')).toBeVisible();
  await expect(responseTab(page, 'Preview')).toHaveCount(0);
  const image = page.getByRole('img', { name: 'Response image' });
  await expect(image).toBeVisible();
  expect(await image.evaluate((element: HTMLImageElement) => [element.naturalWidth, element.naturalHeight])).toEqual([64, 48]);

  const [download] = await Promise.all([page.waitForEvent('download'), page.getByRole('link', { name: 'Save file' }).click()]);
  expect(download.suggestedFilename()).toBe('response.png');
  expect(readFileSync(await download.path())).toEqual(PNG);
});

test('a saved PNG shows inline and full-window, the inline image hidden while the dialog is open', async ({ page, lumotern }) => {
  await page.goto(lumotern.url);
  await sendNewRequest(page, server.origin, 'image.png');
  await saveResponse(page, 'logo');
  await responseTab(page, 'Saved (1)').click();
  await savedEntryHeaders(page).click();
  const inline = savedList(page).getByRole('img', { name: 'Response image' });
  await expect(inline).toBeVisible();
  await expect(savedList(page).getByRole('link', { name: 'Save file' })).toHaveAttribute('download', 'response.png');
  expect((await savedList(page).locator('.saved-entry-body').boundingBox())!.height).toBeLessThanOrEqual(256);

  await savedList(page).getByRole('button', { name: 'Expand logo' }).click();
  const dialog = page.getByRole('dialog', { name: 'logo' });
  await expect(dialog.getByRole('img', { name: 'Response image' })).toBeVisible();
  await expect(dialog).toContainText('200 OK · image/png');
  await expect(inline).toHaveCount(0);
  await page.keyboard.press('Escape');
  await expect(dialog).toBeHidden();
  await expect(inline).toBeVisible();
});
