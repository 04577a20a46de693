import { afterEach, describe, expect, it, vi } from 'vitest';
import { useTestHost } from '../../tests/host';
import { DatabaseService } from './DatabaseService';

useTestHost();

// Each test gets its own table in the shared run database.
function freshTable(): string {
  return `dbs_${crypto.randomUUID().replaceAll('-', '')}`;
}

afterEach(() => {
  vi.restoreAllMocks();
});

describe('DatabaseService', () => {
  it('is one shared instance', async () => {
    const [first, second] = await Promise.all([DatabaseService.getInstance(), DatabaseService.getInstance()]);
    expect(first).toBe(second);
  });

  it('writes with execute and reads rows back with select', async () => {
    const db = await DatabaseService.getInstance();
    const table = freshTable();
    await expect(db.execute(`CREATE TABLE ${table} (id TEXT, count INTEGER, meta TEXT)`)).resolves.toBeUndefined();
    await db.execute(`INSERT INTO ${table} (id, count, meta) VALUES ($1, $2, $3)`, ['a', 3, { tags: ['x'] }]);

    const rows = await db.select<{ id: string; count: number; meta: string }>(
      `SELECT * FROM ${table} WHERE id = $1`,
      ['a'],
    );
    expect(rows).toEqual([{ count: 3, id: 'a', meta: '{"tags":["x"]}' }]);
    expect(Object.keys(rows[0])).toEqual(['count', 'id', 'meta']);
    expect(await db.select(`SELECT * FROM ${table} WHERE id = $1`, ['missing'])).toEqual([]);
  });

  it.each([
    ['select', 'Database select error:', 'SELECT * FROM no_such_table_here'],
    ['execute', 'Database execute error:', 'DELETE FROM no_such_table_here'],
  ] as const)('logs a failed %s with its query and rejects with the plain message', async (method, line, query) => {
    const db = await DatabaseService.getInstance();
    const logged = vi.spyOn(console, 'error').mockImplementation(() => {});

    const failure: unknown = await db[method](query).then(
      () => 'resolved',
      (reason: unknown) => reason,
    );

    expect(typeof failure).toBe('string');
    expect(failure).toContain('no such table: no_such_table_here');
    expect(logged).toHaveBeenCalledWith(line, failure, 'Query:', query);
  });
});
