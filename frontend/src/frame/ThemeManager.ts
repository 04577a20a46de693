import type { Theme } from '../lib/localPreferences';
import { useEffect, useState } from 'react';
import { applyTheme, resolveTheme, watchSystemTheme, type ResolvedTheme } from './theme';

// Applies the theme setting to the document and follows the system while it is "auto".
export function useThemeManager(setting: Theme): ResolvedTheme {
  const [resolved, setResolved] = useState<ResolvedTheme>(() => resolveTheme(setting));

  useEffect(() => {
    const apply = () => {
      const theme = resolveTheme(setting);
      applyTheme(theme);
      setResolved(theme);
    };
    apply();
    if (setting !== 'auto') return undefined;
    return watchSystemTheme(apply);
  }, [setting]);

  return resolved;
}
