import { notify } from '../lib/notify';
import type { SettingKey, Settings } from '../lib/settingsValues';
import { SettingsManager } from '../services/SettingsManager';

// A control only starts its write: its toast shows at once, and a failing write adds its own.
export function writeSetting<K extends SettingKey>(key: K, value: Settings[K], toast?: string): void {
  if (toast) notify.success(toast);
  void SettingsManager.updateSetting(key, value);
}

// For controls that write on every keystroke or slider step: each write starts when the one
// before it has ended, so the last value typed is the one that stays.
export function sequentialWriter<K extends SettingKey>(key: K): (value: Settings[K]) => void {
  let previous: Promise<void> = Promise.resolve();
  return (value) => {
    previous = previous.then(() => SettingsManager.updateSetting(key, value));
  };
}
