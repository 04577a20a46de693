import { sharedInstance } from '../lib/sharedInstance';
import type { SettingRow } from '../lib/settingsValues';
import { openSqlDatabase, type SqlDatabase } from './SqlDatabase';

export class SettingsService {
  static readonly getInstance = sharedInstance(
    async () => new SettingsService(await openSqlDatabase()),
  );

  private constructor(private readonly db: SqlDatabase) {}

  getSettings(): Promise<SettingRow[]> {
    return this.db.select<SettingRow>('SELECT * FROM settings');
  }

  // An upsert rather than a replace, so an existing row keeps its description and created_at.
  updateSetting(key: string, value: string): Promise<void> {
    return this.db.execute(
      'INSERT INTO settings (key, value) VALUES ($1, $2) ON CONFLICT(key) DO UPDATE SET value = $2, updated_at = CURRENT_TIMESTAMP',
      [key, value],
    );
  }
}
