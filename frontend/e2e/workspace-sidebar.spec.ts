import type { Page } from '@playwright/test';
import { expect, test } from './fixtures';
import { createProject, selectFromPage } from './home-steps';
import {
  centreOf,
  chooseNewItem,
  createFolderThroughDialog,
  dragRequest,
  runFromPage,
  sidebar,
  toasts,
  treeRow,
} from './workspace-steps';

async function projectId(page: Page, name: string): Promise<string> {
  const [row] = await selectFromPage<{ uid: string }>(page, 'SELECT uid FROM projects WHERE name = $1', [name]);
  return row!.uid;
}

async function requestRow(page: Page, name: string) {
  const [row] = await selectFromPage<{ id: string; name: string; collection_id: string | null }>(
    page,
    'SELECT id, name, collection_id FROM requests WHERE name = $1',
    [name],
  );
  return row;
}

test('folders, subfolders and drafts are made, renamed and deleted, and are all there after a restart', async ({
  page,
  lumotern,
}) => {
  test.slow();
  await page.goto(lumotern.url);
  await createProject(page, 'Atlas');
  await expect(sidebar(page)).toContainText('No requests or folders yet.');
  await expect(page.getByText('Select a request to get started')).toBeVisible();

  // A cancelled dialog keeps its text for the next opening.
  await chooseNewItem(page, 'New Folder');
  const dialog = page.getByRole('dialog', { name: 'Create New Folder' });
  await expect(dialog.getByLabel('Default Name')).toBeFocused();
  await expect(dialog.getByRole('button', { name: 'Create Folder' })).toBeDisabled();
  await dialog.getByLabel('Default Name').fill('  Users  ');
  await dialog.getByRole('button', { name: 'Cancel', exact: true }).first().click();
  await chooseNewItem(page, 'New Folder');
  await expect(dialog.getByLabel('Default Name')).toHaveValue('  Users  ');
  await dialog.getByRole('button', { name: 'Create Folder' }).click();
  await expect(toasts(page).filter({ hasText: 'Folder created successfully' })).toBeVisible();
  await expect(treeRow(page, 'Users')).toHaveAttribute('aria-expanded', 'false');

  await treeRow(page, 'Users').getByRole('button', { name: 'Users' }).click();
  await treeRow(page, 'Users').hover();
  await treeRow(page, 'Users').getByRole('button', { name: 'New Subfolder' }).click();
  await createFolderThroughDialog(page, 'Admin');
  await expect(treeRow(page, 'Admin')).toHaveAttribute('aria-expanded', 'false');

  await treeRow(page, 'Users').hover();
  await treeRow(page, 'Users').getByRole('button', { name: 'New Request in Folder' }).click();
  const draft = treeRow(page, 'Untitled Request');
  await expect(draft).toHaveAttribute('aria-selected', 'true');
  await expect(draft.locator('.request-row-dirty')).toHaveCount(1);
  await expect(page.getByRole('heading', { name: 'Untitled Request' })).toBeVisible();
  // Subfolders come before requests inside an expanded folder.
  await expect(sidebar(page).getByRole('treeitem')).toHaveText([/Users/, /Admin/, /Untitled Request/]);

  // Rename: Enter writes, Escape restores, blank falls back to the derived label.
  await draft.locator('.request-row-label').dblclick();
  const field = sidebar(page).getByRole('textbox', { name: 'Request name' });
  await expect(field).toBeFocused();
  await field.fill('  List users ');
  await field.press('Enter');
  await expect(treeRow(page, 'List users')).toBeVisible();
  expect(await requestRow(page, 'List users')).toBeDefined();

  await treeRow(page, 'List users').locator('.request-row-label').dblclick();
  await field.fill('ignored');
  await field.press('Escape');
  await expect(treeRow(page, 'List users')).toBeVisible();

  await page.getByRole('button', { name: 'New request' }).click();
  await expect(sidebar(page).getByRole('treeitem', { name: 'Untitled Request' })).toHaveAttribute('aria-selected', 'true');
  await treeRow(page, 'List users').click();
  await treeRow(page, 'Untitled Request').hover();
  await treeRow(page, 'Untitled Request').getByRole('button', { name: 'Options' }).click();
  await page.getByRole('menuitem', { name: 'Delete' }).click();
  await expect(toasts(page).filter({ hasText: 'Request deleted' })).toBeVisible();
  await expect(treeRow(page, 'Untitled Request')).toHaveCount(0);
  // The selected request was not the deleted one.
  await expect(treeRow(page, 'List users')).toHaveAttribute('aria-selected', 'true');

  await treeRow(page, 'List users').hover();
  await treeRow(page, 'List users').getByRole('button', { name: 'Options' }).click();
  await page.getByRole('menuitem', { name: 'Rename' }).click();
  await field.fill('   ');
  await field.blur();
  await expect(treeRow(page, 'Untitled Request')).toBeVisible();
  expect(await requestRow(page, '')).toMatchObject({ name: '' });
  await expect(page.getByRole('heading', { name: 'Untitled Request' })).toBeVisible();

  const restarted = await lumotern.restart();
  try {
    await page.goto(restarted.url);
    await page.getByRole('button', { name: 'Open project Atlas' }).click();
    await treeRow(page, 'Users').getByRole('button', { name: 'Users' }).click();
    await expect(sidebar(page).getByRole('treeitem')).toHaveText([/Users/, /Admin/, /Untitled Request/]);
    await treeRow(page, 'Untitled Request').click();
    await expect(page.getByRole('heading', { name: 'Untitled Request' })).toBeVisible();
  } finally {
    await restarted.stop();
  }
});

test('requests move by drag and drop onto folders, rows and the root zone', async ({ page, appUrl }) => {
  test.slow();
  await page.goto(appUrl);
  await createProject(page, 'Dragon');
  const uid = await projectId(page, 'Dragon');
  await runFromPage(page, "INSERT INTO collections (id, project_id, parent_id, name) VALUES ('f-users', $1, NULL, 'Users')", [uid]);
  for (const [id, folder, name] of [
    ['r-in', 'f-users', 'inside'],
    ['r-in2', 'f-users', 'inside two'],
    ['r-root', null, 'at root'],
    ['r-root2', null, 'also root'],
  ]) {
    await runFromPage(page, "INSERT INTO requests (id, project_id, collection_id, name, method, url) VALUES ($1, $2, $3, $4, 'GET', '')", [id, uid, folder, name]);
  }
  await page.reload();
  await page.getByRole('button', { name: 'Open project Dragon' }).click();
  await treeRow(page, 'Users').getByRole('button', { name: 'Users' }).click();
  await expect(sidebar(page).getByRole('treeitem')).toHaveText([/Users/, /inside/, /inside two/, /at root/, /also root/]);

  // Onto another request's row at the root: into the root.
  await dragRequest(page, 'inside', await centreOf(treeRow(page, 'also root')));
  await expect(treeRow(page, 'also root')).toHaveClass(/tree-row-drop-over/);
  await page.mouse.up();
  await expect(toasts(page).filter({ hasText: 'Request moved successfully' })).toBeVisible();
  expect((await requestRow(page, 'inside'))!.collection_id).toBeNull();

  // Onto a folder's row.
  await dragRequest(page, 'at root', await centreOf(treeRow(page, 'Users')));
  await page.mouse.up();
  await expect.poll(async () => (await requestRow(page, 'at root'))!.collection_id).toBe('f-users');

  // Out of the folder to the root zone, which only shows while a foldered request is dragged.
  await expect(sidebar(page).getByText('Drop here to remove from folder')).toHaveCount(0);
  await dragRequest(page, 'inside two', await centreOf(treeRow(page, 'inside')));
  const zone = sidebar(page).locator('.root-drop-zone');
  await expect(zone).toHaveText('Drop here to remove from folder');
  await page.mouse.move(...Object.values(await centreOf(zone)) as [number, number], { steps: 5 });
  await expect(zone).toHaveText('↓ Releasing will move to root');
  await page.mouse.up();
  await expect.poll(async () => (await requestRow(page, 'inside two'))!.collection_id).toBeNull();
  await expect(zone).toHaveText('');

  // A root request dragged: no zone. Onto its own folder: nothing written, no toast.
  await dragRequest(page, 'also root', await centreOf(treeRow(page, 'inside')));
  await expect(zone).toHaveText('');
  await page.mouse.up();
  await expect(toasts(page)).toHaveCount(0, { timeout: 5000 });
  await dragRequest(page, 'at root', await centreOf(treeRow(page, 'Users')));
  await page.mouse.up();
  await page.waitForTimeout(400);
  await expect(toasts(page)).toHaveCount(0);
  expect((await requestRow(page, 'at root'))!.collection_id).toBe('f-users');
});

test('in a long list, drops land in the folder of the row under the pointer after a scroll and after a search', async ({
  page,
  appUrl,
}) => {
  test.slow();
  await page.goto(appUrl);
  await createProject(page, 'Long');
  const uid = await projectId(page, 'Long');
  await runFromPage(page, "INSERT INTO collections (id, project_id, parent_id, name) VALUES ('f-deep', $1, NULL, 'Deep')", [uid]);
  const bulk = (folder: string | null, prefix: string, count: number) =>
    runFromPage(
      page,
      `WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ${count})
       INSERT INTO requests (id, project_id, collection_id, name, method, url)
       SELECT '${prefix}-' || i, $1, $2, '${prefix} ' || i, 'GET', '' FROM n`,
      [uid, folder],
    );
  await bulk('f-deep', 'deep', 200);
  await bulk(null, 'root', 5);
  await page.reload();
  await page.getByRole('button', { name: 'Open project Long' }).click();
  await treeRow(page, 'Deep').getByRole('button', { name: 'Deep' }).click();

  // Rows drawn only once scrolled into view still take drops.
  const list = sidebar(page).locator('.sidebar-list');
  await list.evaluate((element) => element.scrollTo(0, element.scrollHeight));
  await expect(treeRow(page, 'root 5')).toBeVisible();
  await dragRequest(page, 'root 5', await centreOf(treeRow(page, 'deep 199')));
  await expect(treeRow(page, 'deep 199')).toHaveClass(/tree-row-drop-over/);
  await page.mouse.up();
  await expect.poll(async () => (await requestRow(page, 'root 5'))!.collection_id).toBe('f-deep');

  // Rows that a search brings in take drops too; the list narrows at each keystroke.
  await list.evaluate((element) => element.scrollTo(0, 0));
  await sidebar(page).getByRole('textbox', { name: 'Search requests' }).pressSequentially('root');
  await expect(sidebar(page).getByRole('treeitem')).toHaveText([/Deep/, /root 5/, /root 1/, /root 2/, /root 3/, /root 4/]);
  await dragRequest(page, 'root 1', await centreOf(treeRow(page, 'root 5')));
  await page.mouse.up();
  await expect.poll(async () => (await requestRow(page, 'root 1'))!.collection_id).toBe('f-deep');
  await expect(sidebar(page).getByRole('treeitem')).toHaveText([/Deep/, /root 1/, /root 5/, /root 2/, /root 3/, /root 4/]);
});

test('a failed list load offers Retry, and the search filters requests with Ctrl+F', async ({ page, appUrl }) => {
  test.slow();
  await page.goto(appUrl);
  await createProject(page, 'Flaky');
  const uid = await projectId(page, 'Flaky');
  for (const [id, name, method, url] of [
    ['s1', 'List users', 'GET', '{{baseUrl}}/users'],
    ['s2', '', 'POST', '{{baseUrl}}/orders'],
  ]) {
    await runFromPage(page, 'INSERT INTO requests (id, project_id, name, method, url) VALUES ($1, $2, $3, $4, $5)', [id, uid, name, method, url]);
  }
  await page.reload();
  let failNext = true;
  await page.route('**/bridge', async (route) => {
    const call = route.request().postDataJSON() as { id: number; op: string; args: unknown[] };
    if (failNext && call.op === 'DBSelect' && String(call.args[0]).includes('FROM requests WHERE project_id')) {
      failNext = false;
      await route.fulfill({ json: { id: call.id, error: 'disk unplugged' } });
      return;
    }
    await route.continue();
  });
  await page.getByRole('button', { name: 'Open project Flaky' }).click();
  await expect(sidebar(page)).toContainText('Could not load requests.');
  await sidebar(page).getByRole('button', { name: 'Retry' }).click();
  await expect(sidebar(page).getByRole('treeitem')).toHaveText([/List users/, /POST\s*\/orders/]);

  await page.getByRole('heading', { name: 'Collections' }).click();
  await page.keyboard.press('Control+f');
  const search = sidebar(page).getByRole('textbox', { name: 'Search requests' });
  await expect(search).toBeFocused();
  await search.pressSequentially('post');
  await expect(sidebar(page).getByRole('treeitem')).toHaveText([/POST\s*\/orders/]);
  await search.fill('nothing like it');
  await expect(sidebar(page)).toContainText('No requests match your search.');
  await search.fill('   ');
  await expect(sidebar(page).getByRole('treeitem')).toHaveCount(2);
});

test('the sidebar resizes only strictly between 200 and 600 pixels and starts at 256 each visit', async ({ page, appUrl }) => {
  test.slow();
  await page.setViewportSize({ width: 1400, height: 800 });
  await page.goto(appUrl);
  await createProject(page, 'Wide');
  const aside = sidebar(page);
  const widthOf = async () => (await aside.boundingBox())!.width;
  await expect.poll(widthOf).toBe(256);
  const { x: left, y: top } = (await aside.boundingBox())!;
  const handle = aside.locator('.sidebar-resize-handle');
  const { x: handleX, y: handleY } = await centreOf(handle);

  await page.mouse.move(handleX, handleY);
  await page.mouse.down();
  for (const [to, expected] of [
    [400, 400],
    [600, 400],
    [150, 400],
    [200, 400],
    [201, 201],
    [599, 599],
    [700, 599],
  ]) {
    await page.mouse.move(left + to, top + 200);
    await expect.poll(widthOf).toBe(expected);
  }
  await page.mouse.up();
  expect(await page.evaluate(() => document.body.style.cursor)).toBe('');

  await page.getByRole('navigation', { name: 'Primary navigation' }).getByRole('button', { name: 'History' }).click();
  await page.getByRole('button', { name: 'Back to Requests' }).click();
  await expect.poll(widthOf).toBe(256);
});
