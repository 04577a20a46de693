import { referenceTo } from '../variables/references';

export const HEADER_SUGGESTIONS: ReadonlyArray<readonly [string, readonly string[]]> = [
  ['Accept', ['application/json', '*/*', 'text/plain', 'text/html']],
  ['Accept-Encoding', ['gzip, deflate, br', 'gzip, deflate']],
  ['Accept-Language', ['en-US,en;q=0.9', 'es-ES,es;q=0.9']],
  ['Authorization', ['Bearer {{token}}', 'Basic {{base64_credentials}}']],
  ['Cache-Control', ['no-cache', 'no-store', 'max-age=0']],
  ['Connection', ['keep-alive', 'close']],
  ['Content-Type', ['application/json', 'application/x-www-form-urlencoded', 'multipart/form-data', 'text/plain']],
  ['User-Agent', ['Lumotern/1.0']],
  ['X-API-Key', ['{{api_key}}']],
  ['X-Requested-With', ['XMLHttpRequest']],
];

const NAME_LIMIT = 6;
const VALUE_LIMIT = 8;

export function suggestedValuesOf(key: string): readonly string[] {
  const wanted = key.trim().toLowerCase();
  return HEADER_SUGGESTIONS.find(([name]) => name.toLowerCase() === wanted)?.[1] ?? [];
}

export function headerNameSuggestions(key: string): string[] {
  const needle = key.trim().toLowerCase();
  return HEADER_SUGGESTIONS.map(([name]) => name)
    .filter((name) => name.toLowerCase().includes(needle))
    .slice(0, NAME_LIMIT);
}

export function headerValueSuggestions(key: string, value: string, names: readonly string[]): string[] {
  const needle = value.trim().toLowerCase();
  const unique = [...new Set([...suggestedValuesOf(key), ...names.map(referenceTo)])];
  return unique.filter((entry) => entry.toLowerCase().includes(needle)).slice(0, VALUE_LIMIT);
}

// A key set on a row whose value was empty brings the key's first suggested value.
export function valueForNewKey(key: string, previousValue: string): string {
  return previousValue === '' ? (suggestedValuesOf(key)[0] ?? '') : previousValue;
}
