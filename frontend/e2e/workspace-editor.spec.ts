import type { Page } from '@playwright/test';
import { expect, test } from './fixtures';
import { createProject, selectFromPage } from './home-steps';
import { chooseNewItem, sidebar, toasts, treeRow } from './workspace-steps';

const urlField = (page: Page) => page.getByLabel('Request URL');
const urlDisplay = (page: Page) => page.getByTestId('url-display');

async function newRequest(page: Page): Promise<void> {
  await chooseNewItem(page, 'New Request');
  await expect(urlField(page)).toBeFocused();
}

async function typeUrlPath(page: Page, path: string): Promise<void> {
  await urlField(page).press('End');
  await urlField(page).pressSequentially(path);
}

// Replaces the URL field's text the way a paste does: one input event with the whole text.
async function pasteUrl(page: Page, text: string): Promise<void> {
  await urlField(page).click();
  await urlField(page).press('ControlOrMeta+a');
  await page.evaluate((value) => {
    const field = document.querySelector<HTMLInputElement>('input[aria-label="Request URL"]')!;
    field.focus();
    document.execCommand('insertText', false, value);
  }, text);
}

function sendButton(page: Page) {
  return page.getByRole('button', { name: 'Send', exact: true });
}

test('edits are marked unsaved, saved with the button and with Ctrl+S, and are there after a restart', async ({ page, lumotern }) => {
  await page.goto(lumotern.url);
  await createProject(page, 'Orders', 'http://localhost:3000');
  await newRequest(page);
  await typeUrlPath(page, 'orders');

  const header = page.locator('.request-header');
  await expect(header.getByTitle('Rename request')).toContainText('GET /orders');
  await expect(header.getByLabel('Draft / Unsaved changes')).toBeVisible();
  await expect(treeRow(page, 'GET /orders').getByLabel('Draft / Unsaved')).toBeVisible();

  await header.getByRole('button', { name: 'Save', exact: true }).click();
  await expect(toasts(page).filter({ hasText: 'Request saved' })).toBeVisible();
  await expect(header.getByLabel('Draft / Unsaved changes')).toHaveCount(0);
  await expect(treeRow(page, 'GET /orders').getByLabel('Draft / Unsaved')).toHaveCount(0);

  // Method, a header and a JSON body, saved with the shortcut.
  await page.getByRole('button', { name: 'Method GET' }).click();
  await page.getByRole('menuitem', { name: 'POST' }).click();
  await page.getByRole('tab', { name: 'Headers' }).click();
  await page.getByRole('textbox', { name: 'Key' }).last().fill('X-Trace');
  await expect(page.getByRole('textbox', { name: 'Key' }).first()).toHaveValue('X-Trace');
  await page.getByRole('textbox', { name: 'Value' }).first().fill('abc');
  await expect(page.getByRole('tab', { name: 'Headers (1)' })).toBeVisible();
  await page.getByRole('tab', { name: 'Body' }).click();
  await page.getByRole('radio', { name: 'JSON' }).check();
  await page.getByLabel('JSON body').fill('{"total": 3}');
  await expect(header.getByLabel('Draft / Unsaved changes')).toBeVisible();
  await page.keyboard.press('Control+s');
  await expect(header.getByLabel('Draft / Unsaved changes')).toHaveCount(0);
  await expect(toasts(page).filter({ hasText: 'Request saved' }).first()).toBeVisible();

  const restarted = await lumotern.restart();
  await page.goto(restarted.url);
  await page.getByRole('button', { name: 'Open project Orders' }).click();
  await treeRow(page, 'POST /orders').click();
  await expect(urlDisplay(page)).toContainText('/orders');
  await expect(page.getByRole('button', { name: 'Method POST' })).toBeVisible();
  await expect(page.getByRole('tab', { name: 'Body' })).toHaveAttribute('aria-selected', 'true');
  await expect(page.getByLabel('JSON body')).toHaveValue('{"total": 3}');
  await page.getByRole('tab', { name: 'Headers (1)' }).click();
  await expect(page.getByRole('textbox', { name: 'Key' }).first()).toHaveValue('X-Trace');
  await restarted.stop();
});

test('a pasted query becomes parameter rows and leaves the field', async ({ page, lumotern }) => {
  await page.goto(lumotern.url);
  await createProject(page, 'Catalog', 'http://localhost:3000');
  await newRequest(page);
  await pasteUrl(page, '{{baseUrl}}/items?page=2&sort=name+asc');
  await expect(urlField(page)).toHaveValue('{{baseUrl}}/items');
  const params = page.getByRole('tab', { name: 'Params (2)' });
  await expect(params).toBeVisible();
  await params.click();
  const keys = page.getByRole('textbox', { name: 'Key' });
  await expect(keys).toHaveCount(3);
  await expect(keys.nth(0)).toHaveValue('page');
  await expect(keys.nth(1)).toHaveValue('sort');
  await expect(page.locator('.kv-row').nth(1).getByRole('textbox', { name: 'Value' })).toHaveValue('name asc');
  await expect(keys.nth(2)).toHaveAttribute('placeholder', 'Add parameter...');

  // Tab goes from a key to its value and on to the next row's key.
  await keys.nth(0).focus();
  await page.keyboard.press('Tab');
  await expect(page.locator('.kv-row').nth(0).getByRole('textbox', { name: 'Value' })).toBeFocused();
  await page.keyboard.press('Tab');
  await expect(keys.nth(1)).toBeFocused();
});

test('a missing variable is added from its URL badge and the badge turns blue', async ({ page, lumotern }) => {
  await page.goto(lumotern.url);
  await createProject(page, 'Billing', 'http://localhost:3000');
  await newRequest(page);
  await typeUrlPath(page, 'invoices/{{invoiceId}}');
  await urlField(page).blur();
  const badge = urlDisplay(page).locator('[data-variable="invoiceId"]');
  await expect(badge).toHaveClass(/variable-badge-missing/);
  await expect(badge).toHaveAttribute('title', 'Click to add this variable');
  await badge.hover();
  await expect(page.getByRole('tooltip')).toContainText('Variable not found');

  await badge.click();
  const form = page.getByRole('group', { name: 'Add variable invoiceId' });
  await expect(form.getByLabel('Value')).toBeFocused();
  await form.getByLabel('Value').fill('inv_42');
  await form.getByRole('button', { name: 'Add', exact: true }).click();
  await expect(toasts(page).filter({ hasText: 'Select an environment first' })).toBeVisible();

  await form.getByRole('button', { name: 'Environment' }).click();
  await page.getByRole('option', { name: 'Project: Local' }).click();
  await form.getByRole('button', { name: 'Add', exact: true }).click();
  await expect(toasts(page).filter({ hasText: 'Variable {{invoiceId}} added' })).toBeVisible();
  await expect(form).toBeHidden();
  await expect(badge).toHaveClass(/variable-badge-existing/);
  await expect(page.locator('.resolved-url')).toContainText('http://localhost:3000/invoices/inv_42');

  const [environment] = await selectFromPage<{ variables: string }>(page, "SELECT variables FROM environments WHERE name = 'Local'", []);
  expect(JSON.parse(environment!.variables)).toEqual(
    expect.arrayContaining([expect.objectContaining({ key: 'invoiceId', value: 'inv_42', enabled: 1 })]),
  );
});

test('the baseUrl guard stops the send until baseUrl is set from the warning', async ({ page, lumotern }) => {
  await page.goto(lumotern.url);
  await createProject(page, 'Fresh');
  await newRequest(page);
  await typeUrlPath(page, 'health');
  await sendButton(page).click();
  const warning = page.getByRole('alert').filter({ hasText: 'is not defined for the' });
  await expect(warning).toContainText('baseUrl is not defined for the Local environment.');

  await warning.getByRole('button', { name: 'Set baseUrl' }).click();
  await expect(warning).toBeHidden();
  const form = page.getByRole('group', { name: 'Update variable baseUrl' });
  await expect(form.getByRole('button', { name: 'Environment' })).toContainText('Project: Local');
  await expect(form.getByLabel('Value')).toHaveAttribute('placeholder', 'http://localhost:3000');
  await form.getByLabel('Value').fill('http://127.0.0.1:9');
  await form.getByLabel('Value').press('Enter');
  await expect(toasts(page).filter({ hasText: 'Variable {{baseUrl}} updated' })).toBeVisible();

  await urlField(page).focus();
  await urlField(page).press('Enter');
  await expect(warning).toBeHidden();
  await expect(page.locator('.resolved-url')).toContainText('http://127.0.0.1:9/health');
});

test('body types: form rows re-indent as JSON, invalid JSON stays as typed, and a file row takes the dialog\'s path', async ({
  page,
  lumotern,
}) => {
  // The host's file dialog is replaced at the bridge.
  await page.route('**/bridge', async (route) => {
    const call = route.request().postDataJSON() as { id: number; op: string };
    if (call.op === 'OpenFileDialog') await route.fulfill({ json: { id: call.id, result: 'C:\\Users\\ada\\report.pdf' } });
    else await route.continue();
  });
  await page.goto(lumotern.url);
  await createProject(page, 'Uploads', 'http://localhost:3000');
  await newRequest(page);
  await page.getByRole('tab', { name: 'Body' }).click();
  await expect(page.getByText('This request does not have a body')).toBeVisible();

  await page.getByRole('radio', { name: 'Form Data' }).check();
  await page.getByRole('textbox', { name: 'Key' }).first().fill('title');
  await page.getByRole('textbox', { name: 'Value' }).first().fill('Q3');
  const rows = page.locator('.kv-row');
  await expect(rows).toHaveCount(2);
  await rows.nth(1).getByRole('button', { name: 'Type' }).click();
  await page.getByRole('option', { name: 'File' }).click();
  await expect(rows.nth(1)).toContainText('No file selected');
  await expect(rows).toHaveCount(2);
  await rows.nth(1).getByRole('button', { name: 'Select File' }).click();
  await expect(rows.nth(1)).toContainText('report.pdf');
  await expect(rows.nth(1).getByTitle('C:\\Users\\ada\\report.pdf')).toBeVisible();
  await expect(rows).toHaveCount(3);

  await page.getByRole('radio', { name: 'JSON' }).check();
  const editor = page.getByLabel('JSON body');
  const text = await editor.inputValue();
  expect(JSON.parse(text)).toEqual([
    expect.objectContaining({ key: 'title', value: 'Q3', type: 'text', is_active: 1 }),
    expect.objectContaining({ key: '', value: 'C:\\Users\\ada\\report.pdf', type: 'file', is_active: 1 }),
  ]);
  expect(text).toContain('\n    {\n        "id": ');

  await editor.fill('{"broken": ');
  await expect(editor).toHaveAttribute('aria-invalid', 'true');
  await page.getByRole('radio', { name: 'Raw' }).check();
  await expect(page.getByLabel('Raw body')).toHaveValue('{"broken": ');
  await page.getByRole('radio', { name: 'JSON' }).check();
  await expect(page.getByLabel('JSON body')).toHaveValue('{"broken": ');
  await page.getByLabel('JSON body').fill('{"fixed": true}');
  await expect(page.getByLabel('JSON body')).toHaveAttribute('aria-invalid', 'false');
});

test('the JSON editor indents, closes brackets and keeps its colouring layer in step with the text', async ({ page, lumotern }) => {
  await page.goto(lumotern.url);
  await createProject(page, 'Typing', 'http://localhost:3000');
  await newRequest(page);
  await page.getByRole('tab', { name: 'Body' }).click();
  await page.getByRole('radio', { name: 'JSON' }).check();
  const editor = page.getByLabel('JSON body');
  await editor.click();
  await page.keyboard.type('{');
  await page.keyboard.press('Enter');
  await page.keyboard.type('"a');
  await page.keyboard.press('End');
  await page.keyboard.type(': [');
  await page.keyboard.press('Enter');
  await page.keyboard.type('1');
  await expect(editor).toHaveValue('{\n    "a": [\n        1\n    ]\n}');
  await expect(page.locator('.json-editor-layer')).toHaveText('{\n    "a": [\n        1\n    ]\n}');
  await expect(page.locator('.json-editor-layer .json-key')).toHaveText('"a"');
  await expect(page.locator('.json-editor-layer .json-number')).toHaveText('1');
  // Undo goes through the browser's own history.
  await page.keyboard.press('Control+z');
  await expect(editor).toHaveValue('{\n    "a": [\n        \n    ]\n}');
});

test('each auth type shows its fields and a new type starts empty', async ({ page, lumotern }) => {
  await page.goto(lumotern.url);
  await createProject(page, 'Secure', 'http://localhost:3000');
  await newRequest(page);
  await page.getByRole('tab', { name: 'Auth' }).click();
  await expect(page.getByText('This request does not use any authorization.')).toBeVisible();

  const chooseType = async (label: string) => {
    await page.getByRole('button', { name: 'Auth Type' }).click();
    await page.getByRole('option', { name: label }).click();
  };

  await chooseType('Basic Auth');
  await page.getByRole('textbox', { name: 'Username' }).fill('ada');
  await page.getByLabel('Password').fill('s3cret');
  await expect(page.getByLabel('Password')).toHaveAttribute('type', 'password');

  await chooseType('Bearer Token');
  await expect(page.getByRole('textbox', { name: 'Token' })).toHaveAttribute('placeholder', 'Bearer Token');
  await page.getByRole('textbox', { name: 'Token' }).fill('{{token}}');

  await chooseType('Basic Auth');
  await expect(page.getByRole('textbox', { name: 'Username' })).toHaveValue('');
  await expect(page.getByLabel('Password')).toHaveValue('');

  await chooseType('API Key');
  await expect(page.getByRole('button', { name: 'Add to' })).toContainText('Header');
  await page.getByRole('textbox', { name: 'Key' }).fill('X-Api-Key');
  await page.getByRole('textbox', { name: 'Value' }).fill('k-1');
  await page.getByRole('button', { name: 'Add to' }).click();
  await page.getByRole('option', { name: 'Query Params' }).click();

  await page.keyboard.press('Control+s');
  await expect(toasts(page).filter({ hasText: 'Request saved' })).toBeVisible();
  const [auth] = await selectFromPage<{ auth_type: string; auth_data: string }>(page, 'SELECT auth_type, auth_data FROM request_auth', []);
  expect(auth!.auth_type).toBe('apikey');
  expect(JSON.parse(auth!.auth_data)).toEqual({ add_to: 'query', key: 'X-Api-Key', value: 'k-1' });

  await chooseType('No Auth');
  await expect(page.getByText('This request does not use any authorization.')).toBeVisible();
  await expect(sidebar(page)).toBeVisible();
});
