import { expect, test } from './fixtures';
import { createProject, goHome } from './home-steps';

test('a fifth toast waits until one of the four shown has closed', async ({ page, appUrl }) => {
  await page.clock.install();
  await page.goto(appUrl);
  await createProject(page, 'Toasty');
  await goHome(page);

  // Time stands still while the five toasts are raised.
  await page.clock.pauseAt(Date.now() + 60_000);
  for (let i = 0; i < 5; i += 1) {
    await page.getByRole('button', { name: 'Open options for Toasty' }).click();
    await page.getByRole('menuitem', { name: 'Export' }).click();
  }
  const toasts = page.getByRole('region', { name: 'Notifications' }).getByRole('status');
  await expect(toasts).toHaveCount(4);
  await expect(toasts.first()).toHaveText('Export not implemented yet');

  await page.clock.runFor(1600 + 250);
  await expect(toasts).toHaveCount(1);

  await toasts.first().click();
  await page.clock.runFor(250);
  await expect(toasts).toHaveCount(0);
});
