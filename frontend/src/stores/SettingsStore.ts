import { create } from 'zustand';
import { readStoredTheme } from '../lib/localPreferences';
import { DEFAULT_SETTINGS, type SettingKey, type Settings } from '../lib/settingsValues';

export interface SettingsStoreState {
  settings: Settings;
  isLoading: boolean;
  setSettings: (partial: Partial<Settings>) => void;
  setLoading: (flag: boolean) => void;
  updateSetting: <K extends SettingKey>(key: K, value: Settings[K]) => void;
}

export const useSettingsStore = create<SettingsStoreState>()((set) => ({
  // The stored theme is known before the first load so the first paint matches it.
  settings: { ...DEFAULT_SETTINGS, theme: readStoredTheme() },
  isLoading: true,
  setSettings: (partial) =>
    set((state) => ({ settings: { ...state.settings, ...partial }, isLoading: false })),
  setLoading: (flag) => set({ isLoading: flag }),
  updateSetting: (key, value) =>
    set((state) => ({ settings: { ...state.settings, [key]: value } })),
}));
