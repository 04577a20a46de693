import { sharedInstance } from '../lib/sharedInstance';
import { openSqlDatabase, type SqlDatabase } from './SqlDatabase';

// What the store itself reports about its file: the journal mode it really runs in (write-ahead
// logging unless the file system refused it) and the full path of the database file.
export class StorageService {
  static readonly getInstance = sharedInstance(async () => new StorageService(await openSqlDatabase()));

  private constructor(private readonly db: SqlDatabase) {}

  async getJournalMode(): Promise<string> {
    const rows = await this.db.select<{ journal_mode: string }>('PRAGMA journal_mode');
    return rows[0]?.journal_mode ?? '';
  }

  async getDatabasePath(): Promise<string> {
    const rows = await this.db.select<{ name: string; file: string }>('PRAGMA database_list');
    return rows.find((row) => row.name === 'main')?.file ?? '';
  }
}
