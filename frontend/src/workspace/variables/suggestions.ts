import type { ResolvedVariables } from '../../lib/variableSet';
import { referenceTo } from './references';

export const FIELD_SUGGESTION_LIMIT = 8;

// References whose lower-cased form contains the field's trimmed, lower-cased text, in name order.
export function variableSuggestions(names: readonly string[], text: string, limit = FIELD_SUGGESTION_LIMIT): string[] {
  const needle = text.trim().toLowerCase();
  return names
    .map(referenceTo)
    .filter((reference) => reference.toLowerCase().includes(needle))
    .slice(0, limit);
}

export interface UrlCompletion {
  name: string;
  reference: string;
  value: string;
}

// The reference being typed at the caret: "{{" and a partial name directly before it.
const OPEN_REFERENCE = /\{\{[ \t]*([A-Za-z0-9_.-]*)$/;

export interface UrlCompletionQuery {
  from: number;
  partial: string;
}

export function urlCompletionQuery(text: string, caret: number): UrlCompletionQuery | null {
  const match = OPEN_REFERENCE.exec(text.slice(0, caret));
  if (!match) return null;
  return { from: match.index, partial: match[1]! };
}

// Every variable, unlimited; names starting with the partial text first, then those containing it.
export function urlCompletions(resolved: ResolvedVariables, partial: string): UrlCompletion[] {
  const needle = partial.toLowerCase();
  const all = [...resolved].map(([name, value]) => ({ name, reference: referenceTo(name), value }));
  const starting = all.filter((entry) => entry.name.toLowerCase().startsWith(needle));
  const containing = all.filter(
    (entry) => !entry.name.toLowerCase().startsWith(needle) && entry.name.toLowerCase().includes(needle),
  );
  return [...starting, ...containing];
}

// Replaces the partial reference before the caret (and a closing "}}" right after it) with the full one.
export function applyUrlCompletion(
  text: string,
  caret: number,
  query: UrlCompletionQuery,
  reference: string,
): { text: string; caret: number } {
  const after = text.slice(caret);
  const rest = after.replace(/^[A-Za-z0-9_.-]*[ \t]*\}\}/, '');
  const next = text.slice(0, query.from) + reference + rest;
  return { text: next, caret: query.from + reference.length };
}
