import type { Theme } from './localPreferences';

export type Language = 'en' | 'es';

export interface Settings {
  theme: Theme;
  language: Language;
  editor_font_size: number;
  word_wrap: boolean;
  ssl_verification: boolean;
  request_timeout: number;
  follow_redirects: boolean;
  telemetry: boolean;
}

export type SettingKey = keyof Settings;

// What "Reset Defaults" writes, and what the store holds before the first load (theme aside).
export const DEFAULT_SETTINGS: Readonly<Settings> = Object.freeze({
  theme: 'auto',
  language: 'es',
  editor_font_size: 14,
  word_wrap: true,
  ssl_verification: true,
  request_timeout: 30000,
  follow_redirects: true,
  telemetry: false,
});

// A base-10 integer at the start of the text, as in "16px"; null when there is none.
export function parseLeadingInteger(text: string): number | null {
  const match = /^\s*([+-]?\d+)/.exec(text);
  return match ? Number.parseInt(match[1], 10) : null;
}

type Reader<K extends SettingKey> = (text: string) => Settings[K] | null;

const readFlag = (text: string): boolean => text === 'true';

const readers: { [K in SettingKey]: Reader<K> } = {
  theme: (text) => (text === 'auto' || text === 'light' || text === 'dark' ? text : null),
  language: (text) => (text === 'en' || text === 'es' ? text : null),
  editor_font_size: parseLeadingInteger,
  word_wrap: readFlag,
  ssl_verification: readFlag,
  request_timeout: parseLeadingInteger,
  follow_redirects: readFlag,
  telemetry: readFlag,
};

function isSettingKey(key: string): key is SettingKey {
  return Object.hasOwn(readers, key);
}

export interface SettingRow {
  key: string;
  value: unknown;
}

// The accepted preferences of the rows; unknown keys and unaccepted values are left out.
export function readSettingRows(rows: readonly SettingRow[]): Partial<Settings> {
  const accepted: Record<string, unknown> = {};
  for (const { key, value } of rows) {
    if (!isSettingKey(key) || typeof value !== 'string') continue;
    const read = readers[key](value);
    if (read !== null) accepted[key] = read;
  }
  return accepted as Partial<Settings>;
}

