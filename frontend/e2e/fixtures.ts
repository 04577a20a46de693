import { test as base, expect, type Page } from '@playwright/test';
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

export interface BridgeAnswer {
  id: number;
  result?: unknown;
  error?: string;
}

// Runs one bridge call from inside the page, with the token the page keeps for itself, and
// yields the host's answer as it came (result or error).
export function callBridgeFromPage(page: Page, op: string, args: unknown[]): Promise<BridgeAnswer> {
  return page.evaluate(
    async ({ op, args }) => {
      const token = sessionStorage.getItem('lumotern.webToken') ?? '';
      const response = await fetch('/bridge', {
        method: 'POST',
        headers: { 'Content-Type': 'application/json', 'X-Lumotern-Token': token },
        body: JSON.stringify({ id: 1, op, args }),
      });
      return (await response.json()) as BridgeAnswer;
    },
    { op, args },
  );
}
