import { inject } from 'vitest';
import { configureHttpCarrier } from '../src/bridge/carriers/http';
import { lumoternWebPath } from './lumoternWeb';

// Points the bridge at the lumotern-web started for this run. Call at the top of a test file,
// before any service is used. The data lives in that server's database for the whole run, so
// tests create rows with fresh ids rather than expecting empty tables.
export function useTestHost(): { origin: string; token: string } {
  const origin = inject('lumoternOrigin');
  const token = inject('lumoternToken');
  if (origin === '') throw new Error(`lumotern-web not found at ${lumoternWebPath()}: build the host first (make build)`);
  configureHttpCarrier({ baseUrl: origin, token });
  return { origin, token };
}
