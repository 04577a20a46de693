import { errorMessage } from '../lib/errors';
import { writeStoredTheme, type Theme } from '../lib/localPreferences';
import { readSettingRows, type SettingKey, type Settings } from '../lib/settingsValues';
import { notify } from '../lib/notify';
import { useSettingsStore } from '../stores/SettingsStore';
import { SettingsService } from './SettingsService';

const store = () => useSettingsStore.getState();

// Failures are reported here (console and toast); the store then keeps its previous values.
async function loadSettings(): Promise<void> {
  store().setLoading(true);
  try {
    const rows = await (await SettingsService.getInstance()).getSettings();
    const accepted = readSettingRows(rows);
    writeStoredTheme(accepted.theme ?? 'auto');
    store().setSettings(accepted);
  } catch (error) {
    console.error('Failed to load settings:', error);
    notify.error(`Failed to load settings: ${errorMessage(error)}`);
    store().setLoading(false);
  }
}

// The store changes only after the row is written, so a failed write leaves the control as it was.
async function updateSetting<K extends SettingKey>(key: K, value: Settings[K]): Promise<void> {
  try {
    await (await SettingsService.getInstance()).updateSetting(key, String(value));
    if (key === 'theme') writeStoredTheme(value as Theme);
    store().updateSetting(key, value);
  } catch (error) {
    console.error(`Failed to update setting ${key}:`, error);
    notify.error(`Failed to update setting: ${key}`);
  }
}

export const SettingsManager = { loadSettings, updateSetting };
