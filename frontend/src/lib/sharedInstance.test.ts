import { sharedInstance } from './sharedInstance';

describe('sharedInstance', () => {
  it('creates once, even for calls made before the first creation ends', async () => {
    const create = vi.fn(async () => ({ created: Symbol('instance') }));
    const getInstance = sharedInstance(create);
    const [first, second] = await Promise.all([getInstance(), getInstance()]);
    expect(first).toBe(second);
    expect(await getInstance()).toBe(first);
    expect(create).toHaveBeenCalledTimes(1);
  });

  it('forgets a failed creation so the next call tries again', async () => {
    const create = vi
      .fn<() => Promise<string>>()
      .mockRejectedValueOnce('database not initialized')
      .mockResolvedValueOnce('ready');
    const getInstance = sharedInstance(create);
    await expect(getInstance()).rejects.toBe('database not initialized');
    await expect(getInstance()).resolves.toBe('ready');
  });
});
