// The request editor with a realistic request, in both themes at 960×640, written as PNG files.
//   node bench/editor/screenshots.mjs [path/to/lumotern-web] (files in $SHOTS_DIR or /tmp)
import { join } from 'node:path';
import { launchChromium, nodeCaller, startHost } from '../lib/lumotern.mjs';
import { openRequest, seedRequest } from './seed.mjs';

const body = JSON.stringify(
  {
    customer: { id: 'cus_8842', email: 'ada@example.com', name: 'Ada Lovelace', tier: 'gold' },
    currency: 'EUR',
    items: [
      { sku: 'BK-1843', title: 'Notes on the Analytical Engine', quantity: 1, unit_price: 24.5 },
      { sku: 'PN-0007', title: 'Fountain pen', quantity: 2, unit_price: 12.0, gift_wrap: true },
    ],
    shipping: { method: 'express', address: { line1: '12 St James Square', city: 'London', postcode: 'SW1Y 4JH', country: 'GB' } },
    discount_code: null,
    notes: 'Leave at the front desk',
    metadata: { source: 'web', campaign: 'winter-sale', ab_bucket: 3 },
  },
  null,
  4,
);

const outDir = process.env.SHOTS_DIR ?? '/tmp';
const host = await startHost();
const browser = await launchChromium();
try {
  const call = nodeCaller(host.origin, host.token);
  await seedRequest(call, {
    body,
    url: '{{baseUrl}}/orders',
    name: 'Create order',
    params: [['expand', 'customer,items', 'Embed related objects'], ['dry_run', 'false', '']],
    headers: [['Content-Type', 'application/json'], ['Accept', 'application/json'], ['X-Request-Id', '{{requestId}}']],
    auth: { auth_type: 'bearer', auth_data: { token: '{{token}}' } },
  });
  for (const theme of ['light', 'dark']) {
    const page = await browser.newPage({ viewport: { width: 960, height: 640 }, colorScheme: theme });
    await page.addInitScript((value) => localStorage.setItem('lumotern.theme', value), theme);
    await page.goto(host.url);
    await openRequest(page, 'Create order');
    await page.waitForTimeout(400);
    await page.screenshot({ path: join(outDir, `editor-body-${theme}.png`) });
    await page.getByRole('tab', { name: /^Headers/ }).click();
    await page.screenshot({ path: join(outDir, `editor-headers-${theme}.png`) });
    await page.getByRole('tab', { name: /^Params/ }).click();
    await page.screenshot({ path: join(outDir, `editor-params-${theme}.png`) });
    await page.getByRole('tab', { name: 'Auth' }).click();
    await page.screenshot({ path: join(outDir, `editor-auth-${theme}.png`) });
    await page.close();
  }
  console.log(`screenshots written to ${outDir}`);
} finally {
  await browser.close();
  await host.stop();
}
