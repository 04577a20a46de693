import { describe, expect, it } from 'vitest';
import { useTestHost } from '../../tests/host';
import { configureHttpCarrier } from './carriers/http';
import { call } from './client';

const host = useTestHost();

async function rejection(promise: Promise<unknown>): Promise<unknown> {
  return promise.then(
    () => 'resolved',
    (reason: unknown) => reason,
  );
}

describe('bridge client over HTTP', () => {
  it('resolves with the result of the operation', async () => {
    expect(await call('DBSelect', ['SELECT 1 AS one, NULL AS absent', []])).toEqual([{ absent: null, one: 1 }]);
    expect(await call('DBExecute', ['SELECT 1', []])).toBeNull();
  });

  it('rejects with the host message as a plain string', async () => {
    expect(await rejection(call('NoSuchOperation', []))).toBe('unknown operation "NoSuchOperation"');
    expect(await rejection(call('DBSelect', ['SELECT 1']))).toBe('DBSelect expects 2 arguments, got 1');
    expect(await rejection(call('OpenFileDialog', []))).toBe('file dialog is not available in the browser');
  });

  it('serves concurrent calls and matches every answer to its call', async () => {
    const values = Array.from({ length: 20 }, (_, i) => i);
    const answers = await Promise.all(values.map((i) => call<{ v: number }[]>('DBSelect', ['SELECT $1 AS v', [i]])));
    expect(answers.map((rows) => rows[0].v)).toEqual(values);
  });

  it('brings a large answer back intact, characters beyond ASCII included', async () => {
    // Past a megabyte the answer is read another way; a piece boundary may fall inside a character.
    const text = 'ä€😀"\\\n'.repeat(200_000);
    const [row] = await call<{ text: string }[]>('DBSelect', ['SELECT $1 AS text', [text]]);
    expect(row.text.length).toBe(text.length);
    expect(row.text === text).toBe(true);
  });

  it('is refused without the right token', async () => {
    configureHttpCarrier({ baseUrl: host.origin, token: 'not-the-token' });
    try {
      expect(await rejection(call('DBSelect', ['SELECT 1', []]))).toBe('missing or wrong token');
    } finally {
      configureHttpCarrier({ baseUrl: host.origin, token: host.token });
    }
  });
});
