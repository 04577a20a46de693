import { test as base, expect } from '@playwright/test';
import { startLumoternWeb, type LumoternWeb } from '../tests/lumoternWeb';

export interface LumoternFixtures {
  /** A fresh lumotern-web for this test alone, with its own temporary database. */
  lumotern: LumoternWeb;
  /** Its page address with the #token fragment: page.goto(appUrl). */
  appUrl: string;
}

export const test = base.extend<LumoternFixtures>({
  lumotern: async ({}, use) => {
    const web = await startLumoternWeb();
    try {
      await use(web);
    } finally {
      await web.stop();
    }
  },
  appUrl: async ({ lumotern }, use) => {
    await use(lumotern.url);
  },
});

export { expect };
