import type { ResolvedVariables } from '../../lib/variableSet';
import { substituteVariables } from './references';

export const BASE_URL_REFERENCE = '{{baseUrl}}';

export function hasBaseUrlValue(resolved: ResolvedVariables): boolean {
  return (resolved.get('baseUrl') ?? '').trim() !== '';
}

// Only the exact text "{{baseUrl}}" is guarded; a reference written with blanks is not.
export function baseUrlMissing(url: string, resolved: ResolvedVariables): boolean {
  return url !== '' && url.includes(BASE_URL_REFERENCE) && !hasBaseUrlValue(resolved);
}

// The "Resolved:" preview of the URL, or null when it is not shown.
export function resolvedUrlPreview(url: string, resolved: ResolvedVariables, warningShown: boolean): string | null {
  if (!url.includes('{{') || warningShown || !hasBaseUrlValue(resolved)) return null;
  const substituted = substituteVariables(url, resolved);
  return substituted === url ? null : substituted;
}
