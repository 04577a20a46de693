import { call } from '../bridge/client';

// One statement of a batch: SQL text with $N placeholders and its own argument list.
// exchangeResponse has the host fill argument $argument with the response it holds for that
// exchange, as JSON text, so a large response is not carried back to be stored.
export interface BatchStatement {
  query: string;
  args: unknown[];
  exchangeResponse?: { exchangeId: string; argument: number };
}

// The interface's one way into the store: SQL text with $N placeholders and an argument list.
// Failures are logged with the query, then passed on unchanged (the host's plain message text).
export class DatabaseService {
  private static instance: Promise<DatabaseService> | null = null;

  private constructor() {}

  static getInstance(): Promise<DatabaseService> {
    if (DatabaseService.instance === null) {
      const created = Promise.resolve(new DatabaseService());
      DatabaseService.instance = created;
      created.catch(() => {
        if (DatabaseService.instance === created) DatabaseService.instance = null;
      });
    }
    return DatabaseService.instance;
  }

  async select<T = Record<string, unknown>>(query: string, args?: unknown[]): Promise<T[]> {
    try {
      return await call<T[]>('DBSelect', [query, args ?? []]);
    } catch (error) {
      console.error('Database select error:', error, 'Query:', query);
      throw error;
    }
  }

  async execute(query: string, args?: unknown[]): Promise<void> {
    try {
      await call<null>('DBExecute', [query, args ?? []]);
    } catch (error) {
      console.error('Database execute error:', error, 'Query:', query);
      throw error;
    }
  }

  // Runs the statements in order in one transaction on the host: all of them, or none.
  async batch(statements: readonly BatchStatement[]): Promise<void> {
    try {
      await call<null>('DBBatch', [statements]);
    } catch (error) {
      console.error(
        'Database batch error:',
        error,
        'Queries:',
        statements.map((statement) => statement.query),
      );
      throw error;
    }
  }
}
