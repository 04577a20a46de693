import { expect, test, callBridgeFromPage } from './fixtures';
import { createProject } from './home-steps';

// At the window's minimum width, long project and environment names must give way to the search
// field and the window controls, not crush or push them out.
test('long names in the title bar leave the search field usable at the minimum window size', async ({ page, appUrl }) => {
  await page.setViewportSize({ width: 960, height: 640 });
  await page.goto(appUrl);
  await createProject(page, 'A project whose name is far too long to fit in the title bar at all');
  const inserted = await callBridgeFromPage(page, 'DBExecute', [
    "INSERT INTO global_environments (id, name, variables) VALUES ($1, $2, '[]')",
    ['0b7e3c1a-8f64-4a51-9a3e-2f1c9d0e7b55', 'A shared global environment with a long name'],
  ]);
  expect(inserted.error).toBeUndefined();
  const activated = await callBridgeFromPage(page, 'DBExecute', [
    'INSERT OR REPLACE INTO active_global_environment (id, environment_id) VALUES (1, $1)',
    ['0b7e3c1a-8f64-4a51-9a3e-2f1c9d0e7b55'],
  ]);
  expect(activated.error).toBeUndefined();
  await page.reload();
  await page.getByRole('button', { name: /^Open project A project whose name/ }).click();

  const bar = page.getByRole('banner');
  const selector = bar.locator('.environment-selector');
  await expect(selector).toContainText('+ A shared global environment with a long name global');

  const search = await bar.getByRole('searchbox', { name: 'Search projects' }).boundingBox();
  const chip = await selector.boundingBox();
  const controls = await bar.getByRole('group', { name: 'Window controls' }).boundingBox();
  expect(search!.width).toBeGreaterThanOrEqual(180);
  expect(chip!.x + chip!.width).toBeLessThanOrEqual(search!.x);
  expect(controls!.x + controls!.width).toBeLessThanOrEqual(960);
});
