import { expect, test } from './fixtures';
import { createProject, selectFromPage } from './home-steps';
import { chooseNewItem, sidebar, toasts, treeRow } from './workspace-steps';

const COMMAND = `curl 'https://api.example.com/v1/items?page=2&q=caf%C3%A9+au+lait' \\
  -H 'accept: application/json' \\
  -H 'authorization: Bearer tok-123' \\
  -H 'content-type: application/json' \\
  --data-raw '{"name":"Lamp"}' \\
  --compressed`;

// Every test here creates a project and imports through the dialog: more than the default time
// on a busy machine, hence the slow markers.

interface StoredRequest {
  id: string;
  name: string;
  method: string;
  url: string;
  collection_id: string | null;
}

test('an imported command becomes the selected request, stored with its rows', async ({ page, lumotern }) => {
  test.slow();
  await page.goto(lumotern.url);
  await createProject(page, 'Atlas');

  // A folder was the last target; the import still lands at the root.
  await chooseNewItem(page, 'New Folder');
  const folderDialog = page.getByRole('dialog', { name: 'Create New Folder' });
  await folderDialog.getByLabel('Default Name').fill('Users');
  await folderDialog.getByRole('button', { name: 'Create Folder' }).click();
  await chooseNewItem(page, 'New Request');

  await chooseNewItem(page, 'Import cURL');
  const dialog = page.getByRole('dialog', { name: 'Import from cURL' });
  const field = dialog.getByLabel('cURL command');
  await expect(field).toBeFocused();
  await field.fill(COMMAND);
  await dialog.getByRole('button', { name: 'Import request' }).click();

  await expect(dialog).toBeHidden();
  await expect(toasts(page).filter({ hasText: 'cURL request imported' })).toBeVisible();
  await expect(toasts(page).filter({ hasText: 'ignored' })).toHaveCount(0);
  const imported = treeRow(page, 'POST /v1/items');
  await expect(imported).toHaveAttribute('aria-selected', 'true');
  await expect(page.locator('.workspace-pane')).toContainText('POST /v1/items');
  // Folders first, then the root requests with the import first; it is not marked unsaved.
  const rows = sidebar(page).getByRole('treeitem');
  await expect(rows).toHaveCount(3);
  await expect(rows.nth(0)).toHaveAccessibleName('Users');
  await expect(rows.nth(1)).toHaveAccessibleName('POST /v1/items');
  await expect(rows.nth(2)).toHaveAccessibleName('Untitled Request');
  await expect(imported.getByTitle('Draft / Unsaved')).toHaveCount(0);

  const [request] = await selectFromPage<StoredRequest>(page, "SELECT id, name, method, url, collection_id FROM requests WHERE method = 'POST'", []);
  expect(request).toMatchObject({ name: '', method: 'POST', url: 'https://api.example.com/v1/items', collection_id: null });
  const id = request!.id;
  expect(await selectFromPage(page, 'SELECT key, value, description, is_active FROM request_params WHERE request_id = $1 ORDER BY rowid', [id])).toEqual([
    { key: 'page', value: '2', description: '', is_active: 1 },
    { key: 'q', value: 'café au lait', description: '', is_active: 1 },
  ]);
  expect(await selectFromPage(page, 'SELECT key, value, is_active FROM request_headers WHERE request_id = $1 ORDER BY rowid', [id])).toEqual([
    { key: 'accept', value: 'application/json', is_active: 1 },
    { key: 'content-type', value: 'application/json', is_active: 1 },
  ]);
  expect(await selectFromPage(page, 'SELECT auth_type, auth_data FROM request_auth WHERE request_id = $1', [id])).toEqual([
    { auth_type: 'bearer', auth_data: '{"token":"tok-123"}' },
  ]);
  expect(await selectFromPage(page, 'SELECT body_type, raw_data FROM request_body WHERE request_id = $1', [id])).toEqual([
    { body_type: 'json', raw_data: '{"name":"Lamp"}' },
  ]);

  // After a reload the request is read back from the database, after the older draft.
  await page.reload();
  await page.getByRole('button', { name: 'Open project Atlas' }).click();
  await expect(sidebar(page).getByRole('treeitem')).toHaveText([/Users/, /Untitled Request/, /POST \/v1\/items/]);
});

test('transport options give the warning toast; a form body keeps its rows', async ({ page, lumotern }) => {
  test.slow();
  await page.goto(lumotern.url);
  await createProject(page, 'Atlas');
  await chooseNewItem(page, 'Import cURL');
  const dialog = page.getByRole('dialog', { name: 'Import from cURL' });
  await dialog.getByLabel('cURL command').fill(
    "curl --max-time 10 -x http://proxy:8080 -u alice:s3cret -F 'name=Lamp' -F 'photo=@/tmp/lamp.png' localhost:3000/upload",
  );
  await dialog.getByRole('button', { name: 'Import request' }).click();

  await expect(toasts(page).filter({ hasText: 'cURL request imported' })).toBeVisible();
  await expect(toasts(page).filter({ hasText: 'Imported request; some cURL transport options were ignored' })).toBeVisible();
  await expect(treeRow(page, 'POST /localhost:3000/upload')).toHaveAttribute('aria-selected', 'true');

  const [row] = await selectFromPage<{ id: string }>(page, 'SELECT id FROM requests', []);
  expect(await selectFromPage(page, 'SELECT auth_type, auth_data FROM request_auth WHERE request_id = $1', [row!.id])).toEqual([
    { auth_type: 'basic', auth_data: '{"username":"alice","password":"s3cret"}' },
  ]);
  const [body] = await selectFromPage<{ body_type: string; raw_data: string }>(page, 'SELECT body_type, raw_data FROM request_body WHERE request_id = $1', [row!.id]);
  expect(body!.body_type).toBe('form-data');
  expect(JSON.parse(body!.raw_data)).toEqual([
    { id: expect.any(String), key: 'name', value: 'Lamp', type: 'text', is_active: 1 },
    { id: expect.any(String), key: 'photo', value: '/tmp/lamp.png', type: 'file', is_active: 1 },
  ]);
});

test('an invalid command keeps the dialog open; Escape keeps the text and Cancel empties it', async ({ page, lumotern }) => {
  test.slow();
  await page.goto(lumotern.url);
  await createProject(page, 'Atlas');
  await chooseNewItem(page, 'Import cURL');
  const dialog = page.getByRole('dialog', { name: 'Import from cURL' });
  const field = dialog.getByLabel('cURL command');

  await field.fill('wget https://api.example.com/items');
  await dialog.getByRole('button', { name: 'Import request' }).click();
  await expect(dialog.getByRole('alert')).toHaveText('The text must begin with curl.');
  await expect(field).toHaveValue('wget https://api.example.com/items');
  await expect(sidebar(page)).toContainText('No requests or folders yet.');

  await page.keyboard.press('Escape');
  await expect(dialog).toBeHidden();
  await chooseNewItem(page, 'Import cURL');
  await expect(field).toHaveValue('wget https://api.example.com/items');
  await expect(dialog.getByRole('alert')).toHaveCount(0);
  await expect(dialog).toContainText('Parsed locally. Credentials and request data never leave your device during import.');

  await dialog.getByRole('button', { name: 'Cancel' }).click();
  await expect(dialog).toBeHidden();
  await chooseNewItem(page, 'Import cURL');
  await expect(field).toHaveValue('');
  await expect(dialog.getByRole('button', { name: 'Import request' })).toBeDisabled();
});

test('copy as cURL from the editor gives a command that imports back as the same request', async ({ page, lumotern }) => {
  test.slow();
  await page.context().grantPermissions(['clipboard-read', 'clipboard-write']);
  await page.goto(lumotern.url);
  await createProject(page, 'Echo');
  await chooseNewItem(page, 'Import cURL');
  const dialog = page.getByRole('dialog', { name: 'Import from cURL' });
  await dialog.getByLabel('cURL command').fill(COMMAND);
  await dialog.getByRole('button', { name: 'Import request' }).click();
  await expect(treeRow(page, 'POST /v1/items')).toHaveAttribute('aria-selected', 'true');

  await page.getByRole('button', { name: 'Copy as cURL' }).click();
  await expect(toasts(page).filter({ hasText: 'cURL command copied to clipboard' })).toBeVisible();
  const copied = await page.evaluate(() => navigator.clipboard.readText());
  expect(copied).toMatch(/^curl /);

  await chooseNewItem(page, 'Import cURL');
  await dialog.getByLabel('cURL command').fill(copied);
  await dialog.getByRole('button', { name: 'Import request' }).click();
  await expect(dialog).toBeHidden();

  const requests = await selectFromPage<StoredRequest>(page, 'SELECT id, name, method, url, collection_id FROM requests ORDER BY rowid', []);
  expect(requests).toHaveLength(2);
  const [original, copy] = await Promise.all(
    requests.map(async ({ id, method, url }) => ({
      method,
      url,
      params: await selectFromPage(page, 'SELECT key, value, is_active FROM request_params WHERE request_id = $1 ORDER BY rowid', [id]),
      headers: await selectFromPage(page, 'SELECT key, value, is_active FROM request_headers WHERE request_id = $1 ORDER BY rowid', [id]),
      body: await selectFromPage(page, 'SELECT body_type, raw_data FROM request_body WHERE request_id = $1', [id]),
      auth: await selectFromPage(page, 'SELECT auth_type, auth_data FROM request_auth WHERE request_id = $1', [id]),
    })),
  );
  expect(copy).toEqual(original);
});
