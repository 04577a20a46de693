import type { Page } from '@playwright/test';
import { closedPort, startResponseServer, type ResponseServer } from '../tests/responseServer';
import { expect, test } from './fixtures';
import { createProject } from './home-steps';
import { chooseNewItem, toasts } from './workspace-steps';

// Each test starts its own host and sends real requests through the interface.
test.slow();

// A multi-megabyte JSON list with one needle near the top and one far below the drawn lines.
function bigJson(): string {
  const items = Array.from({ length: 60_000 }, (_, id) => ({ id, name: `item ${id}`, tags: ['a', 'b'], price: 12.5 }));
  items[1].name = 'needle near';
  items[59_000].name = 'needle far below';
  return JSON.stringify(items);
}

let server: ResponseServer;
test.beforeAll(async () => {
  server = await startResponseServer({
    '/pair': { contentType: 'application/json', body: '[1,2]' },
    '/object': { contentType: 'application/json; charset=utf-8', body: '{"a":1,"b":[true,null],"c":"x"}' },
    '/page': { contentType: 'text/html; charset=utf-8', body: '<!doctype html><h1>Hello preview</h1>' },
    '/big': { contentType: 'application/json', body: bigJson() },
  });
});
test.afterAll(async () => {
  await server.close();
});

async function send(page: Page, baseUrl: string, path: string): Promise<void> {
  await createProject(page, 'Responses', baseUrl);
  await chooseNewItem(page, 'New Request');
  const url = page.getByLabel('Request URL');
  await url.press('End');
  await url.pressSequentially(path);
  await page.getByRole('button', { name: 'Send', exact: true }).click();
}

function responseTab(page: Page, name: string | RegExp) {
  return page.getByRole('tablist', { name: 'Response view' }).getByRole('tab', { name });
}

function drawnLines(page: Page) {
  return page.getByTestId('response-body').locator('.lv-row');
}

test('a JSON response opens on Response and [1,2] shows four numbered lines', async ({ page, lumotern }) => {
  await page.goto(lumotern.url);
  await send(page, server.origin, 'pair');
  await expect(page.getByTestId('response-status')).toHaveText('200 OK');
  await expect(responseTab(page, 'Response')).toHaveAttribute('aria-selected', 'true');
  await expect(drawnLines(page)).toHaveCount(4);
  expect(await drawnLines(page).locator('.lv-text').allTextContents()).toEqual(['[', '  1,', '  2', ']']);
  expect(await drawnLines(page).locator('.lv-gutter').allTextContents()).toEqual(['1', '2', '3', '4']);
  await responseTab(page, /^Headers \(\d+\)$/).click();
  const headers = page.getByRole('table', { name: 'Response headers' });
  await expect(headers.getByRole('row', { name: /Content-Type/ })).toContainText('application/json');
});

test('the handle resizes the panel between 60 px and the page height minus 130; collapsed it is 42 px', async ({ page, lumotern }) => {
  await page.goto(lumotern.url);
  await send(page, server.origin, 'pair');
  const panel = page.getByRole('region', { name: 'Response' });
  await expect(page.getByTestId('response-status')).toHaveText('200 OK');
  const heightOf = async () => (await panel.boundingBox())!.height;
  expect(await heightOf()).toBe(300);
  const handle = page.getByRole('separator', { name: 'Resize response panel' });
  const box = (await handle.boundingBox())!;
  const pageHeight = (await page.locator('.request-page').boundingBox())!.height;
  await page.mouse.move(box.x + box.width / 2, box.y + 4);
  await page.mouse.down();
  await page.mouse.move(box.x + box.width / 2, box.y - 2000, { steps: 4 });
  await expect(page.locator('body')).toHaveCSS('cursor', 'row-resize');
  await page.mouse.up();
  expect(await heightOf()).toBe(pageHeight - 130);
  const top = (await handle.boundingBox())!;
  await page.mouse.move(top.x + top.width / 2, top.y + 4);
  await page.mouse.down();
  await page.mouse.move(top.x + top.width / 2, top.y + 3000, { steps: 4 });
  await page.mouse.up();
  expect(await heightOf()).toBe(60);

  await page.getByRole('button', { name: 'Collapse response' }).click();
  expect(await heightOf()).toBe(42);
  await expect(handle).toHaveCount(0);
});

test('an HTML response opens on Preview', async ({ page, lumotern }) => {
  await page.goto(lumotern.url);
  await send(page, server.origin, 'page');
  await expect(page.getByTestId('response-status')).toHaveText('200 OK');
  await expect(responseTab(page, 'Preview')).toHaveAttribute('aria-selected', 'true');
  await expect(page.frameLocator('iframe[title="Response Preview"]').getByRole('heading', { name: 'Hello preview' })).toBeVisible();
  await responseTab(page, 'Response').click();
  await expect(drawnLines(page).first()).toContainText('<h1>Hello preview</h1>');
});

test('a refused connection shows the error view with the error text', async ({ page, lumotern }) => {
  const port = await closedPort();
  await page.goto(lumotern.url);
  await send(page, `http://127.0.0.1:${port}`, 'nothing');
  await expect(page.getByTestId('response-status')).toHaveText('Error');
  await expect(page.getByRole('heading', { name: 'Could not send request' })).toBeVisible();
  await expect(page.getByText('The application was unable to get a response from the server.')).toBeVisible();
  await expect(page.locator('.response-error-details')).toContainText(/^Error Details: \S/);
  await expect(page.getByRole('tablist', { name: 'Response view' })).toHaveCount(0);
});

test('copy puts the pretty-printed JSON on the clipboard', async ({ page, context, lumotern }) => {
  await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: lumotern.origin });
  await page.goto(lumotern.url);
  await send(page, server.origin, 'object');
  await expect(page.getByTestId('response-status')).toHaveText('200 OK');
  await page.getByRole('button', { name: 'Copy Response' }).click();
  await expect(toasts(page).filter({ hasText: 'Response copied to clipboard' })).toBeVisible();
  await expect
    .poll(() => page.evaluate(() => navigator.clipboard.readText()))
    .toBe('{\n  "a": 1,\n  "b": [\n    true,\n    null\n  ],\n  "c": "x"\n}');
});

test('find in a multi-megabyte body jumps to a match far below the drawn lines; copy takes all of it', async ({ page, context, lumotern }) => {
  test.setTimeout(90_000);
  await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: lumotern.origin });
  await page.goto(lumotern.url);
  await send(page, server.origin, 'big');
  await expect(page.getByTestId('response-status')).toHaveText('200 OK', { timeout: 30_000 });
  const viewer = page.getByTestId('response-body');
  await expect(drawnLines(page).first()).toHaveText('1[', { timeout: 15_000 });
  await page.getByRole('document', { name: 'Response body' }).click();
  await page.keyboard.press('ControlOrMeta+f');
  const field = viewer.getByRole('textbox', { name: 'Find in response' });
  await expect(field).toBeFocused();
  await expect(page.getByLabel('Search requests')).not.toBeFocused();

  await field.fill('NEEDLE');
  await expect(viewer.getByText('1 of 2')).toBeVisible();
  await field.press('Enter');
  await expect(viewer.getByText('2 of 2')).toBeVisible();
  const current = viewer.locator('.lv-mark-current');
  await expect(current).toHaveText('needle');
  await expect(current).toBeInViewport();
  const row = viewer.locator('.lv-row:has(.lv-mark-current)');
  await expect(row).toContainText('"name": "needle far below"');
  expect(Number(await row.locator('.lv-gutter').textContent())).toBeGreaterThan(400_000);

  await field.press('Shift+Enter');
  await expect(viewer.getByText('1 of 2')).toBeVisible();
  await expect(row).toContainText('"name": "needle near"');
  await field.press('ArrowDown');
  await expect(viewer.getByText('2 of 2')).toBeVisible();

  await field.press('Escape');
  await expect(field).toBeHidden();
  await expect(page.getByRole('document', { name: 'Response body' })).toBeFocused();
  await page.getByRole('tab', { name: 'Body' }).click();
  await page.keyboard.press('ControlOrMeta+f');
  await expect(page.getByLabel('Search requests')).toBeFocused();

  await page.getByRole('button', { name: 'Copy Response' }).click();
  const pretty = JSON.stringify(JSON.parse(bigJson()), null, 2);
  await expect.poll(() => page.evaluate(() => navigator.clipboard.readText().then((text) => text.length)), { timeout: 20_000 }).toBe(pretty.length);
  expect(await page.evaluate(() => navigator.clipboard.readText().then((text) => text.slice(0, 40)))).toBe(pretty.slice(0, 40));
});
