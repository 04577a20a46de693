import { THEME_STORAGE_KEY } from '../lib/localPreferences';

async function freshStore() {
  vi.resetModules();
  return (await import('./SettingsStore')).useSettingsStore;
}

afterEach(() => {
  localStorage.clear();
});

describe('SettingsStore', () => {
  it.each([
    ['dark', 'dark'],
    ['light', 'light'],
    ['auto', 'auto'],
    ['sepia', 'auto'],
    [null, 'auto'],
  ])('starts with theme %j in local storage as %s, loading, with the other defaults', async (stored, theme) => {
    if (stored !== null) localStorage.setItem(THEME_STORAGE_KEY, stored);
    const state = (await freshStore()).getState();
    expect(state.isLoading).toBe(true);
    expect(state.settings).toEqual({
      theme,
      language: 'es',
      editor_font_size: 14,
      word_wrap: true,
      ssl_verification: true,
      request_timeout: 30000,
      follow_redirects: true,
      telemetry: false,
    });
  });

  it('falls back to auto when local storage throws', async () => {
    const getItem = vi.spyOn(Storage.prototype, 'getItem').mockImplementation(() => {
      throw new Error('storage disabled');
    });
    try {
      expect((await freshStore()).getState().settings.theme).toBe('auto');
    } finally {
      getItem.mockRestore();
    }
  });

  it('setSettings merges into a new record and ends loading; updateSetting replaces one value', async () => {
    const store = await freshStore();
    const before = store.getState().settings;
    store.getState().setSettings({ language: 'en', editor_font_size: 16 });
    const merged = store.getState();
    expect(merged.isLoading).toBe(false);
    expect(merged.settings).toEqual({ ...before, language: 'en', editor_font_size: 16 });
    expect(before.language).toBe('es');
    merged.updateSetting('word_wrap', false);
    expect(store.getState().settings).toEqual({ ...merged.settings, word_wrap: false });
  });
});
