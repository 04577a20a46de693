import { expect, test } from './fixtures';
import { createProject } from './home-steps';

test('a project name without blanks stays inside the page head of the project pages', async ({ page, appUrl }) => {
  await page.setViewportSize({ width: 960, height: 640 });
  await page.goto(appUrl);
  const name = `https://api.example.com/v1/${'segment'.repeat(20)}`;
  await createProject(page, name);
  const rail = page.getByRole('navigation', { name: 'Primary navigation' });

  for (const section of ['Variables', 'History', 'Settings']) {
    await rail.getByRole('button', { name: section }).click();
    const shownName = page.locator('.page-header strong', { hasText: name });
    await expect(shownName).toBeVisible();
    const box = (await shownName.boundingBox())!;
    expect(box.x + box.width).toBeLessThanOrEqual(960);
  }
});
