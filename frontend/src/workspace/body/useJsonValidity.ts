import { useEffect, useState } from 'react';
import { isValidJson } from './jsonTokens';

// Parsing a large body on every keystroke would stall typing; past this size it waits for a pause.
const IMMEDIATE_LIMIT = 64 * 1024;
const PAUSE_MS = 250;

export function useJsonValidity(text: string): boolean {
  const immediate = text.length <= IMMEDIATE_LIMIT;
  const [deferred, setDeferred] = useState(() => isValidJson(text));

  useEffect(() => {
    if (immediate) return undefined;
    const timer = setTimeout(() => setDeferred(isValidJson(text)), PAUSE_MS);
    return () => clearTimeout(timer);
  }, [text, immediate]);

  return immediate ? isValidJson(text) : deferred;
}
