// The application/x-www-form-urlencoded rules of the URL standard, as key/value rows.
export interface KeyValue {
  key: string;
  value: string;
}

// A leading "&" keeps a leading "?" as part of the first name instead of letting the
// URLSearchParams constructor drop it.
export function decodeFormUrlEncoded(text: string): KeyValue[] {
  if (text === '') return [];
  return Array.from(new URLSearchParams('&' + text), ([key, value]) => ({ key, value }));
}

export function encodeFormUrlEncoded(pairs: readonly KeyValue[]): string {
  return new URLSearchParams(pairs.map(({ key, value }) => [key, value])).toString();
}
