// The two values the interface keeps in local storage. Storage may be missing or refuse writes; both are tolerated.
export type Theme = 'auto' | 'light' | 'dark';

export const THEME_STORAGE_KEY = 'lumotern.theme';
export const LOCAL_USER_STORAGE_KEY = 'lumotern_local_user';

function readItem(key: string): string | null {
  try {
    return globalThis.localStorage?.getItem(key) ?? null;
  } catch {
    return null;
  }
}

function writeItem(key: string, value: string): void {
  try {
    globalThis.localStorage?.setItem(key, value);
  } catch {
    // A full or disabled storage only costs the remembered value.
  }
}

export function readStoredTheme(): Theme {
  const stored = readItem(THEME_STORAGE_KEY);
  return stored === 'dark' || stored === 'light' ? stored : 'auto';
}

export function writeStoredTheme(theme: Theme): void {
  writeItem(THEME_STORAGE_KEY, theme);
}

export function readLocalUserName(): string {
  return readItem(LOCAL_USER_STORAGE_KEY) ?? '';
}

export function writeLocalUserName(name: string): void {
  writeItem(LOCAL_USER_STORAGE_KEY, name);
}
