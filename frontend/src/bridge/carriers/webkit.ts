import type { Carrier } from './types';

// A reply-capable WebKit message handler: postMessage resolves with the host's answer.
export interface ReplyHandler {
  postMessage(message: string): Promise<unknown>;
}

interface WebKitGlobal {
  webkit?: { messageHandlers?: Record<string, ReplyHandler | undefined> };
}

// The desktop window registers these two channels; the browser has neither.
export const CALL_CHANNEL = 'lumotern';
export const WINDOW_CHANNEL = 'lumoternWindow';

export function webKitHandler(channel: string): ReplyHandler | null {
  if (typeof window === 'undefined') return null;
  return (window as unknown as WebKitGlobal).webkit?.messageHandlers?.[channel] ?? null;
}

interface Answer {
  result?: unknown;
  error?: string;
}

// Each call travels as JSON text and its answer comes back as JSON text, so large results
// cross the process boundary as one string.
export function createWebKitCarrier(): Carrier | null {
  const found = webKitHandler(CALL_CHANNEL);
  if (found === null) return null;
  const handler: ReplyHandler = found;
  let nextId = 1;

  async function send(op: string, args: unknown[]): Promise<unknown> {
    const id = nextId++;
    const reply = await handler.postMessage(JSON.stringify({ id, op, args }));
    if (typeof reply !== 'string') throw `malformed answer from host to ${op}`;
    const answer = JSON.parse(reply) as Answer;
    if (typeof answer.error === 'string') throw answer.error;
    return answer.result ?? null;
  }

  return { kind: 'webkit', send };
}
