import { createHttpCarrier } from './carriers/http';
import type { Carrier } from './carriers/types';
import { createWebKitCarrier } from './carriers/webkit';

let carrier: Carrier | null = null;

// Chosen once: the desktop window's message handler when present, else HTTP to lumotern-web.
function currentCarrier(): Carrier {
  if (carrier === null) carrier = createWebKitCarrier() ?? createHttpCarrier();
  return carrier;
}

function messageOf(reason: unknown): string {
  if (typeof reason === 'string') return reason;
  if (reason instanceof Error) return reason.message;
  return String(reason);
}

// Calls one host operation. Rejects with the host's message as a plain string, never an Error.
export async function call<T>(op: string, args: unknown[]): Promise<T> {
  try {
    return (await currentCarrier().send(op, args)) as T;
  } catch (reason) {
    throw messageOf(reason);
  }
}
