import { DatabaseService, type BatchStatement } from './DatabaseService';

export type { BatchStatement };

// What the services need of the database service: SQL text with $N placeholders and its argument list.
export interface SqlDatabase {
  select<T>(query: string, args?: unknown[]): Promise<T[]>;
  execute(query: string, args?: unknown[]): Promise<void>;
  batch(statements: readonly BatchStatement[]): Promise<void>;
}

export async function openSqlDatabase(): Promise<SqlDatabase> {
  return DatabaseService.getInstance();
}
