import type { ResolvedVariables } from '../../lib/variableSet';

// "{{", optional blanks, a name of letters, digits, "_", "." or "-", optional blanks, "}}".
const REFERENCE = /\{\{[ \t]*([A-Za-z0-9_.-]+)[ \t]*\}\}/g;

export type TextPart = { kind: 'text'; text: string } | { kind: 'reference'; name: string; raw: string };

// Literal stretches and references, left to right.
export function splitReferences(text: string): TextPart[] {
  const parts: TextPart[] = [];
  let last = 0;
  for (const match of text.matchAll(REFERENCE)) {
    const start = match.index;
    if (start > last) parts.push({ kind: 'text', text: text.slice(last, start) });
    parts.push({ kind: 'reference', name: match[1]!, raw: match[0] });
    last = start + match[0].length;
  }
  if (last < text.length) parts.push({ kind: 'text', text: text.slice(last) });
  return parts;
}

export function hasReference(text: string): boolean {
  REFERENCE.lastIndex = 0;
  const found = REFERENCE.test(text);
  REFERENCE.lastIndex = 0;
  return found;
}

export function referenceTo(name: string): string {
  return `{{${name}}}`;
}

// One pass: values are inserted literally, unknown names are normalised to "{{name}}".
export function substituteVariables<T extends string | null | undefined>(text: T, resolved: ResolvedVariables): T {
  if (!text) return text;
  return text.replace(REFERENCE, (_whole, name: string) => resolved.get(name) ?? referenceTo(name)) as T;
}

// Same shape back: texts substituted, lists and objects walked, other values untouched.
export function substituteDeep<T>(value: T, resolved: ResolvedVariables): T {
  if (typeof value === 'string') return substituteVariables(value, resolved) as T;
  if (Array.isArray(value)) return value.map((item: unknown) => substituteDeep(item, resolved)) as T;
  if (value !== null && typeof value === 'object') {
    const result: Record<string, unknown> = {};
    for (const [key, item] of Object.entries(value)) result[key] = substituteDeep(item, resolved);
    return result as T;
  }
  return value;
}
