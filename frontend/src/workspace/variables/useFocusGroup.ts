import { useCallback, useEffect, useRef, useState } from 'react';

export interface FocusGroup {
  focusedKey: string | null;
  focus: (key: string) => void;
  blur: (key: string) => void;
}

// One focused field per group. A field still counts as focused for `delayMs` after it loses focus,
// so a press on its suggestion list lands first; a field of the group that takes focus meanwhile is
// the focused one at once and is not undone by the earlier field's delay.
export function useFocusGroup(delayMs: number): FocusGroup {
  const [focusedKey, setFocusedKey] = useState<string | null>(null);
  const pending = useRef<ReturnType<typeof setTimeout> | null>(null);

  const cancel = () => {
    if (pending.current !== null) clearTimeout(pending.current);
    pending.current = null;
  };

  useEffect(() => cancel, []);

  const focus = useCallback((key: string) => {
    cancel();
    setFocusedKey(key);
  }, []);

  const blur = useCallback(
    (key: string) => {
      cancel();
      pending.current = setTimeout(() => {
        pending.current = null;
        setFocusedKey((current) => (current === key ? null : current));
      }, delayMs);
    },
    [delayMs],
  );

  return { focusedKey, focus, blur };
}
