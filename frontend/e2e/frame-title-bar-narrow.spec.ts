import { expect, test } from './fixtures';
import { createProject, goHome } from './home-steps';

// Each test creates several projects through the dialog first.
test.describe.configure({ timeout: 90_000 });

interface Box {
  x: number;
  y: number;
  width: number;
  height: number;
}

function overlaps(a: Box, b: Box): boolean {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

test('at 640 units wide every title-bar control stays whole, apart and usable', async ({ page, appUrl }) => {
  await page.goto(appUrl);
  await createProject(page, 'A project whose name would never fit in a narrow title bar');
  await page.setViewportSize({ width: 640, height: 600 });

  const bar = page.getByRole('banner');
  const controls = [
    bar.getByRole('button', { name: 'Go to all projects' }),
    bar.getByRole('button', { name: 'A project whose name would never fit in a narrow title bar' }),
    bar.getByRole('button', { name: 'Local' }),
    bar.getByRole('button', { name: 'Search projects' }),
    bar.getByRole('button', { name: 'Open general settings' }),
    bar.getByRole('button', { name: 'Minimize window' }),
    bar.getByRole('button', { name: 'Maximize window' }),
    bar.getByRole('button', { name: 'Close application' }),
  ];
  const boxes: Box[] = [];
  for (const control of controls) {
    await expect(control).toBeVisible();
    const box = (await control.boundingBox())!;
    expect(box.width).toBeGreaterThanOrEqual(28);
    expect(box.x + box.width).toBeLessThanOrEqual(640);
    boxes.push(box);
  }
  for (let i = 0; i < boxes.length; i++) {
    for (let j = i + 1; j < boxes.length; j++) expect(overlaps(boxes[i], boxes[j]), `controls ${i} and ${j} overlap`).toBe(false);
  }

  // The folded search opens into a field that filters the home list.
  await goHome(page);
  await createProject(page, 'Billing');
  await goHome(page);
  await bar.getByRole('button', { name: 'Search projects' }).click();
  const field = bar.getByRole('searchbox', { name: 'Search projects' });
  await expect(field).toBeFocused();
  await field.pressSequentially('bill');
  await expect(page.getByText('1 match for “bill”')).toBeVisible();
  await page.getByRole('heading', { name: 'Your projects' }).click();
  await expect(field).toBeHidden();
  await expect(page.getByText('1 match for “bill”')).toBeVisible();
});

test('menus move with the arrow keys and Enter chooses', async ({ page, appUrl }) => {
  await page.goto(appUrl);
  await createProject(page, 'Orders');
  await goHome(page);
  await createProject(page, 'Payments');
  await goHome(page);
  const bar = page.getByRole('banner');

  // Project switcher: from its button into the list, newest project first.
  const switcher = bar.getByRole('button', { name: 'Select project' });
  await switcher.focus();
  await page.keyboard.press('Enter');
  await page.keyboard.press('ArrowDown');
  await expect(page.getByRole('menuitemradio', { name: 'All projects' })).toBeFocused();
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('ArrowDown');
  await expect(page.getByRole('menuitemradio', { name: 'Orders' })).toBeFocused();
  await page.keyboard.press('ArrowUp');
  await expect(page.getByRole('menuitemradio', { name: 'Payments' })).toBeFocused();
  await page.keyboard.press('Enter');
  await expect(bar.getByRole('button', { name: 'Payments' })).toBeVisible();
  await expect(page.getByRole('menu', { name: 'Projects' })).toHaveCount(0);

  // Environment selector: End reaches the last entry; Enter toggles it.
  await bar.getByRole('button', { name: 'Local' }).click();
  await page.keyboard.press('End');
  const local = page.getByRole('menuitemcheckbox', { name: 'Local' });
  await expect(local).toBeFocused();
  await page.keyboard.press('Enter');
  await expect(bar.getByRole('button', { name: 'No environment' })).toBeVisible();

  // A card menu, opened by pointer, then walked by keyboard; moving wraps around.
  await goHome(page);
  await page.getByRole('button', { name: 'Open options for Orders' }).click();
  await page.keyboard.press('ArrowDown');
  await expect(page.getByRole('menuitem', { name: 'Export' })).toBeFocused();
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('ArrowDown');
  await expect(page.getByRole('menuitem', { name: 'Export' })).toBeFocused();
  await page.keyboard.press('ArrowUp');
  await expect(page.getByRole('menuitem', { name: 'Delete' })).toBeFocused();
  await page.keyboard.press('Enter');
  await expect(page.getByRole('dialog', { name: 'Delete project' })).toContainText('"Orders"');
});
