import type { Locator, Page } from '@playwright/test';
import { expect, test } from './fixtures';
import { toast } from './environments-steps';
import { selectFromPage } from './home-steps';

async function openSettings(page: Page): Promise<Locator> {
  await page.getByRole('banner').getByRole('button', { name: 'Open general settings' }).click();
  const dialog = page.getByRole('dialog', { name: 'Settings' });
  await expect(dialog).toBeVisible();
  return dialog;
}

async function showCategory(dialog: Locator, name: string): Promise<void> {
  await dialog.getByRole('navigation', { name: 'Settings categories' }).getByRole('button', { name, exact: true }).click();
}

async function storedSetting(page: Page, key: string): Promise<string | undefined> {
  const rows = await selectFromPage<{ value: string }>(page, 'SELECT value FROM settings WHERE key = $1', [key]);
  return rows[0]?.value;
}

test('every preference changed in the dialog is there again after a restart of the host', async ({ page, lumotern }) => {
  test.slow();
  let web = lumotern;
  try {
    await page.goto(web.url);
    let dialog = await openSettings(page);
    await showCategory(dialog, 'General');
    await dialog.getByRole('switch', { name: 'SSL Certificate Verification' }).click();
    await expect(toast(page, 'SSL verification disabled')).toBeVisible();
    await dialog.getByRole('switch', { name: 'Follow HTTP Redirects' }).click();
    await expect(toast(page, 'Follow redirects disabled')).toBeVisible();
    await dialog.getByRole('button', { name: '60s' }).click();
    await expect(toast(page, 'Timeout set to 60s')).toBeVisible();
    await dialog.getByRole('button', { name: 'Interface Language' }).click();
    await page.getByRole('option', { name: 'Español' }).click();
    await expect(toast(page, 'Language set to Español')).toBeVisible();
    await dialog.getByRole('switch', { name: 'Anonymous Telemetry' }).click();
    await expect(toast(page, 'Telemetry opted in')).toBeVisible();

    await showCategory(dialog, 'Theme');
    await dialog.getByRole('radio', { name: /Dark/ }).click();
    await expect(toast(page, 'Theme switched to dark')).toBeVisible();
    await expect(page.locator('html')).toHaveClass(/dark/);
    const slider = dialog.getByRole('slider', { name: 'Editor Font Size' });
    await slider.focus();
    await slider.press('ArrowRight');
    await slider.press('ArrowRight');
    await expect(dialog.getByText('16px', { exact: true })).toBeVisible();
    await expect(dialog.getByRole('group', { name: 'Live Code Preview' }).locator('pre')).toHaveCSS('font-size', '16px');
    await expect(dialog.getByRole('group', { name: 'Live Code Preview' })).toContainText('"fontSize": 16');
    await dialog.getByRole('switch', { name: 'Word Wrap' }).click();
    await expect(toast(page, 'Word wrap disabled')).toBeVisible();
    await expect.poll(() => storedSetting(page, 'editor_font_size')).toBe('16');
    await expect.poll(() => storedSetting(page, 'word_wrap')).toBe('false');

    web = await lumotern.restart();
    await page.goto(web.url);
    // The theme applies before the settings load, from the page's own storage.
    dialog = await openSettings(page);
    await showCategory(dialog, 'General');
    await expect(dialog.getByRole('switch', { name: 'SSL Certificate Verification' })).toHaveAttribute('aria-checked', 'false');
    await expect(dialog.getByRole('switch', { name: 'Follow HTTP Redirects' })).toHaveAttribute('aria-checked', 'false');
    await expect(dialog.getByRole('spinbutton', { name: 'Request Timeout' })).toHaveValue('60000');
    await expect(dialog.getByRole('button', { name: '60s' })).toHaveAttribute('aria-pressed', 'true');
    await expect(dialog.getByRole('button', { name: 'Interface Language' })).toHaveText('Español');
    await expect(dialog.getByRole('switch', { name: 'Anonymous Telemetry' })).toHaveAttribute('aria-checked', 'true');
    await showCategory(dialog, 'Theme');
    await expect(dialog.getByRole('radio', { name: /Dark/ })).toHaveAttribute('aria-checked', 'true');
    await expect(dialog.getByText('16px', { exact: true })).toBeVisible();
    await expect(dialog.getByRole('switch', { name: 'Word Wrap' })).toHaveAttribute('aria-checked', 'false');
  } finally {
    if (web !== lumotern) await web.stop();
  }
});

test('"Reset Defaults" writes the eight defaults and leaves the display name alone', async ({ page, appUrl }) => {
  await page.goto(appUrl);
  let dialog = await openSettings(page);
  await dialog.getByRole('textbox', { name: 'Display Name' }).fill('  Ada  ');
  await dialog.getByRole('button', { name: 'Save', exact: true }).click();
  await expect(toast(page, 'Profile name updated')).toBeVisible();
  await expect(dialog.getByRole('textbox', { name: 'Display Name' })).toHaveValue('Ada');
  await expect(dialog.getByRole('button', { name: 'Saved', exact: true })).toBeVisible();

  await showCategory(dialog, 'Theme');
  await dialog.getByRole('radio', { name: /Dark/ }).click();
  await expect(page.locator('html')).toHaveClass(/dark/);
  await showCategory(dialog, 'General');
  await dialog.getByRole('button', { name: '10s' }).click();
  await dialog.getByRole('switch', { name: 'Anonymous Telemetry' }).click();
  await expect.poll(() => storedSetting(page, 'telemetry')).toBe('true');

  await showCategory(dialog, 'Data');
  await dialog.getByRole('button', { name: 'Reset Defaults' }).click();
  await expect(toast(page, 'Application settings restored to defaults')).toBeVisible();
  await page.emulateMedia({ colorScheme: 'light' });
  await expect(page.locator('html')).not.toHaveClass(/dark/);
  const expected: Record<string, string> = {
    theme: 'auto',
    language: 'es',
    editor_font_size: '14',
    word_wrap: 'true',
    ssl_verification: 'true',
    request_timeout: '30000',
    follow_redirects: 'true',
    telemetry: 'false',
  };
  for (const [key, value] of Object.entries(expected)) {
    await expect.poll(() => storedSetting(page, key), { message: key }).toBe(value);
  }
  await showCategory(dialog, 'General');
  await expect(dialog.getByRole('button', { name: 'Interface Language' })).toHaveText('Español');

  await page.reload();
  dialog = await openSettings(page);
  await expect(dialog.getByRole('textbox', { name: 'Display Name' })).toHaveValue('Ada');
});

test('typed timeouts are written even outside the spinner range; an emptied field shows the stored value', async ({ page, appUrl }) => {
  await page.goto(appUrl);
  const dialog = await openSettings(page);
  await showCategory(dialog, 'General');
  const field = dialog.getByRole('spinbutton', { name: 'Request Timeout' });
  await expect(field).toHaveValue('30000');
  await expect(dialog.getByRole('button', { name: '30s' })).toHaveAttribute('aria-pressed', 'true');

  await field.fill('500');
  await expect.poll(() => storedSetting(page, 'request_timeout')).toBe('500');
  await field.pressSequentially('0');
  await expect.poll(() => storedSetting(page, 'request_timeout')).toBe('5000');
  await field.fill('');
  await expect(field).toHaveValue('5000');
  await field.blur();
  await expect(field).toHaveValue('5000');
  await expect(dialog.getByRole('button', { name: '30s' })).toHaveAttribute('aria-pressed', 'false');
  expect(await storedSetting(page, 'request_timeout')).toBe('5000');
});

test('the Data page: Clear Session disabled while the history is empty, the real journal mode and file path', async ({ page, lumotern }) => {
  await page.goto(lumotern.url);
  let dialog = await openSettings(page);
  await expect(dialog.getByRole('group', { name: 'Local Storage Engine' })).toContainText('SQLite 3 (WAL)');
  await expect(dialog.getByRole('group', { name: 'Storage Location' })).toContainText(lumotern.dbPath);
  await expect(dialog.getByRole('group', { name: 'Storage Location' })).toContainText('Local AppData');

  await showCategory(dialog, 'Data');
  await expect(dialog.getByText('lumotern.db • WAL (Write-Ahead Logging) Mode')).toBeVisible();
  await expect(dialog.getByText('Current in-memory request/response entries (0 items).')).toBeVisible();
  await expect(dialog.getByRole('button', { name: 'Clear Session' })).toBeDisabled();

  // Closes on Escape, and on a press on the backdrop outside the panel.
  await page.keyboard.press('Escape');
  await expect(dialog).toBeHidden();
  dialog = await openSettings(page);
  await page.mouse.click(5, 300);
  await expect(dialog).toBeHidden();
});

test('the shortcuts and about pages', async ({ page, appUrl }) => {
  await page.goto(appUrl);
  const dialog = await openSettings(page);
  await expect(dialog.getByRole('navigation', { name: 'Settings categories' })).toContainText('Lumotern v0.3.1');
  await showCategory(dialog, 'Shortcuts');
  await expect(dialog.getByRole('group', { name: 'Send Request' }).locator('kbd')).toHaveText(['Ctrl', 'Enter']);
  await expect(dialog.getByRole('group', { name: 'Close / Dismiss' }).locator('kbd')).toHaveText(['Escape']);
  await showCategory(dialog, 'About');
  await expect(dialog.getByRole('img', { name: 'Lumotern' })).toBeVisible();
  await expect(dialog.getByRole('list', { name: 'Technologies' }).getByRole('listitem')).toHaveText([
    'C++',
    'GTK',
    'WebKitGTK',
    'SQLite',
    'libcurl',
    'React',
    'TypeScript',
    'Vite',
  ]);
  await expect(dialog).toContainText('The Lumotern authors');
  await dialog.getByRole('button', { name: 'Close Settings' }).click();
  await expect(dialog).toBeHidden();
});
