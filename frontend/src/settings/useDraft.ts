import { useState } from 'react';

// A field that follows a stored value except while the user is working in it, when it shows
// what was typed even before the write behind it has landed.
export function useDraft<T>(stored: T) {
  const [draft, setDraft] = useState<T | null>(null);
  return {
    value: draft ?? stored,
    setDraft: (value: T) => setDraft(value),
    onFocus: () => setDraft(stored),
    onBlur: () => setDraft(null),
  };
}
