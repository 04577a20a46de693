import { existsSync } from 'node:fs';
import type { TestProject } from 'vitest/node';
import { lumoternWebPath, startLumoternWeb } from './lumoternWeb';

declare module 'vitest' {
  export interface ProvidedContext {
    lumoternOrigin: string;
    lumoternToken: string;
  }
}

// One lumotern-web with a fresh database for the whole run; the services' tests talk to it.
// Without a built executable the pure unit tests still run, and useTestHost says what is missing.
export default async function setup(project: TestProject): Promise<(() => Promise<void>) | undefined> {
  if (!existsSync(lumoternWebPath())) {
    console.warn(`lumotern-web not found at ${lumoternWebPath()}; tests that need the host will fail`);
    project.provide('lumoternOrigin', '');
    project.provide('lumoternToken', '');
    return undefined;
  }
  const web = await startLumoternWeb();
  project.provide('lumoternOrigin', web.origin);
  project.provide('lumoternToken', web.token);
  return () => web.stop();
}
