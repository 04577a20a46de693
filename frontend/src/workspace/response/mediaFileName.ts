// The extension a few common types are known by; any other type takes its subtype, letters and digits only.
const KNOWN_EXTENSIONS: Readonly<Record<string, string>> = {
  'application/pdf': 'pdf',
  'image/jpeg': 'jpg',
  'image/svg+xml': 'svg',
};

// The name "Save file" proposes for a media body of the given MIME type.
export function mediaFileName(mimeType: string): string {
  const known = KNOWN_EXTENSIONS[mimeType];
  if (known) return `response.${known}`;
  const subtype = mimeType.slice(mimeType.indexOf('/') + 1).replace(/[^a-z0-9]/g, '');
  return `response.${subtype || 'bin'}`;
}
