import { useTestHost } from '../../tests/host';
import { THEME_STORAGE_KEY } from '../lib/localPreferences';
import { subscribeToasts, type ToastMessage } from '../lib/notify';
import { DEFAULT_SETTINGS, type Settings } from '../lib/settingsValues';
import { useSettingsStore } from '../stores/SettingsStore';
import { SettingsManager } from './SettingsManager';
import { SettingsService } from './SettingsService';
import { rows, run } from './testing/database';

useTestHost();

interface SettingRow {
  key: string;
  value: string;
  description: string | null;
}

const initialStore = useSettingsStore.getState();
const settings = () => useSettingsStore.getState().settings;
let originalRows: SettingRow[] = [];
let toasts: ToastMessage[] = [];
let stopToasts: () => void = () => {};

async function writeRow(key: string, value: string): Promise<void> {
  await run('UPDATE settings SET value = $2 WHERE key = $1', [key, value]);
}

beforeAll(async () => {
  originalRows = await rows<SettingRow>('SELECT key, value, description FROM settings');
});

afterAll(async () => {
  for (const row of originalRows) await writeRow(row.key, row.value);
});

beforeEach(() => {
  useSettingsStore.setState(initialStore, true);
  localStorage.clear();
  toasts = [];
  stopToasts = subscribeToasts((toast) => toasts.push(toast));
});

afterEach(() => {
  stopToasts();
  vi.restoreAllMocks();
});

describe('loadSettings', () => {
  it('loads a fresh database as English with the stored defaults and remembers the theme', async () => {
    expect(settings().language).toBe('es');
    await SettingsManager.loadSettings();
    expect(useSettingsStore.getState().isLoading).toBe(false);
    expect(settings()).toEqual({ ...DEFAULT_SETTINGS, language: 'en' });
    expect(localStorage.getItem(THEME_STORAGE_KEY)).toBe('auto');
  });

  it.each<[string, string, Partial<Settings>]>([
    ['editor_font_size', '16px', { editor_font_size: 16 }],
    ['editor_font_size', 'abc', { editor_font_size: 14 }],
    ['word_wrap', 'TRUE', { word_wrap: false }],
    ['request_timeout', '5000ms', { request_timeout: 5000 }],
    ['theme', 'purple', { theme: 'auto' }],
    ['language', 'es', { language: 'es' }],
  ])('a row %s holding %j loads as %j', async (key, value, expected) => {
    const original = originalRows.find((row) => row.key === key)!;
    await writeRow(key, value);
    try {
      await SettingsManager.loadSettings();
    } finally {
      await writeRow(key, original.value);
    }
    expect(settings()).toMatchObject(expected);
  });

  it('writes the loaded theme to local storage, or auto when the row is not accepted', async () => {
    await writeRow('theme', 'dark');
    await SettingsManager.loadSettings();
    expect(localStorage.getItem(THEME_STORAGE_KEY)).toBe('dark');
    await writeRow('theme', 'Dark');
    await SettingsManager.loadSettings();
    expect(localStorage.getItem(THEME_STORAGE_KEY)).toBe('auto');
    expect(settings().theme).toBe('dark');
    await writeRow('theme', 'auto');
  });

  it('on failure logs, shows the error toast, ends loading and keeps the values', async () => {
    const service = await SettingsService.getInstance();
    vi.spyOn(service, 'getSettings').mockRejectedValueOnce('database not initialized');
    const log = vi.spyOn(console, 'error').mockImplementation(() => {});
    const before = settings();
    await SettingsManager.loadSettings();
    expect(log).toHaveBeenCalledWith('Failed to load settings:', 'database not initialized');
    expect(toasts).toEqual([expect.objectContaining({ kind: 'error', text: 'Failed to load settings: database not initialized' })]);
    expect(useSettingsStore.getState()).toMatchObject({ isLoading: false });
    expect(settings()).toBe(before);
  });
});

describe('updateSetting', () => {
  it('writes text to the row, keeps its description, and mirrors the typed value', async () => {
    await SettingsManager.updateSetting('editor_font_size', 18);
    await SettingsManager.updateSetting('word_wrap', false);
    const stored = await rows<SettingRow>(
      "SELECT key, value, description FROM settings WHERE key IN ('editor_font_size', 'word_wrap') ORDER BY key",
    );
    expect(stored).toEqual([
      { key: 'editor_font_size', value: '18', description: 'Font size for code editors' },
      { key: 'word_wrap', value: 'false', description: 'Toggle word wrap in editors' },
    ]);
    expect(settings()).toMatchObject({ editor_font_size: 18, word_wrap: false });
    expect(toasts).toEqual([]);
  });

  it('writes the theme to both the table and local storage', async () => {
    await SettingsManager.updateSetting('theme', 'dark');
    expect(await rows("SELECT value FROM settings WHERE key = 'theme'")).toEqual([{ value: 'dark' }]);
    expect(localStorage.getItem(THEME_STORAGE_KEY)).toBe('dark');
    expect(settings().theme).toBe('dark');
  });

  it('still saves the theme when local storage refuses the write', async () => {
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new DOMException('quota exceeded', 'QuotaExceededError');
    });
    await SettingsManager.updateSetting('theme', 'light');
    expect(await rows("SELECT value FROM settings WHERE key = 'theme'")).toEqual([{ value: 'light' }]);
    expect(settings().theme).toBe('light');
    expect(toasts).toEqual([]);
  });

  it('lands all eight writes of "Reset Defaults" started together', async () => {
    await Promise.all([
      SettingsManager.updateSetting('theme', 'dark'),
      SettingsManager.updateSetting('language', 'en'),
      SettingsManager.updateSetting('editor_font_size', 20),
      SettingsManager.updateSetting('word_wrap', false),
      SettingsManager.updateSetting('ssl_verification', false),
      SettingsManager.updateSetting('request_timeout', 60000),
      SettingsManager.updateSetting('follow_redirects', false),
      SettingsManager.updateSetting('telemetry', true),
    ]);
    const resets = (Object.keys(DEFAULT_SETTINGS) as (keyof Settings)[]).map((key) =>
      SettingsManager.updateSetting(key, DEFAULT_SETTINGS[key]),
    );
    await Promise.all(resets);

    expect(toasts).toEqual([]);
    expect(settings()).toEqual(DEFAULT_SETTINGS);
    const stored = await rows<SettingRow>(
      "SELECT key, value, description FROM settings WHERE key IN ('theme', 'language', 'editor_font_size', 'word_wrap', 'ssl_verification', 'request_timeout', 'follow_redirects', 'telemetry')",
    );
    expect(Object.fromEntries(stored.map((row) => [row.key, row.value]))).toEqual({
      theme: 'auto',
      language: 'es',
      editor_font_size: '14',
      word_wrap: 'true',
      ssl_verification: 'true',
      request_timeout: '30000',
      follow_redirects: 'true',
      telemetry: 'false',
    });
    expect(stored.every((row) => row.description !== null)).toBe(true);
    await SettingsManager.loadSettings();
    expect(settings()).toEqual(DEFAULT_SETTINGS);
  });

  it('on failure logs with the key, shows the error toast and keeps the old value', async () => {
    const service = await SettingsService.getInstance();
    vi.spyOn(service, 'updateSetting').mockRejectedValueOnce('database not initialized');
    const log = vi.spyOn(console, 'error').mockImplementation(() => {});
    localStorage.setItem(THEME_STORAGE_KEY, 'light');
    const before = settings();
    await SettingsManager.updateSetting('theme', 'dark');
    expect(log).toHaveBeenCalledWith('Failed to update setting theme:', 'database not initialized');
    expect(toasts).toEqual([expect.objectContaining({ kind: 'error', text: 'Failed to update setting: theme' })]);
    expect(settings()).toBe(before);
    expect(localStorage.getItem(THEME_STORAGE_KEY)).toBe('light');
  });
});
