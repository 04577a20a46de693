// "content-type" and "CONTENT-TYPE" both read "Content-Type".
export function canonicalHeaderName(name: string): string {
  return name
    .toLowerCase()
    .split('-')
    .map((part) => part.charAt(0).toUpperCase() + part.slice(1))
    .join('-');
}

export function sortedHeaders(headers: Record<string, string> | undefined): [string, string][] {
  return Object.entries(headers ?? {})
    .map(([name, value]): [string, string] => [canonicalHeaderName(name), value])
    .sort(([a], [b]) => a.localeCompare(b));
}
