import { afterEach, describe, expect, it, vi } from 'vitest';
import { createWebKitCarrier, type ReplyHandler } from './webkit';

type Host = (message: { id: number; op: string; args: unknown[] }) => unknown;

function installHost(host: Host): ReturnType<typeof vi.fn> {
  const postMessage = vi.fn(async (text: string) => host(JSON.parse(text)));
  const handlers: Record<string, ReplyHandler> = { lumotern: { postMessage } };
  Object.assign(window, { webkit: { messageHandlers: handlers } });
  return postMessage;
}

afterEach(() => {
  Reflect.deleteProperty(window, 'webkit');
});

describe('createWebKitCarrier', () => {
  it('is absent without the desktop message handler', () => {
    expect(createWebKitCarrier()).toBeNull();
  });

  it('sends op and args as JSON text and resolves with the result', async () => {
    const post = installHost(({ id, op, args }) => JSON.stringify({ id, result: { op, args } }));
    const carrier = createWebKitCarrier()!;
    expect(carrier.kind).toBe('webkit');
    await expect(carrier.send('DBSelect', ['SELECT $1', [1, 'é']])).resolves.toEqual({
      op: 'DBSelect',
      args: ['SELECT $1', [1, 'é']],
    });
    expect(typeof post.mock.calls[0][0]).toBe('string');
  });

  it.each([
    ['a null result as null', JSON.stringify({ id: 1, result: null }), null],
    ['an empty row list as []', JSON.stringify({ id: 1, result: [] }), []],
  ])('resolves %s', async (_name, answer, expected) => {
    installHost(() => answer);
    await expect(createWebKitCarrier()!.send('DBExecute', ['x', []])).resolves.toEqual(expected);
  });

  it('rejects with the plain message text of an error answer', async () => {
    installHost(({ id }) => JSON.stringify({ id, error: 'database not initialized' }));
    await expect(createWebKitCarrier()!.send('DBSelect', ['x', []])).rejects.toBe('database not initialized');
  });

  it('gives every call in flight its own id', async () => {
    const post = installHost(({ id }) => JSON.stringify({ id, result: id }));
    const carrier = createWebKitCarrier()!;
    const results = await Promise.all([carrier.send('a', []), carrier.send('b', [])]);
    const ids = post.mock.calls.map(([text]) => JSON.parse(text as string).id);
    expect(new Set(ids).size).toBe(2);
    expect(results).toEqual(ids);
  });
});
