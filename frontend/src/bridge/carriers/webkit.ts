import type { Carrier } from './types';

// Placeholder until the desktop carrier lands: no WebKit handler, so the HTTP carrier is used.
export function createWebKitCarrier(): Carrier | null {
  return null;
}
