import { useEffect, useRef } from 'react';
import { reportContentShown } from './bridge/window';
import { AppFrame } from './frame/AppFrame';
import { useThemeManager } from './frame/ThemeManager';
import { ToastContainer } from './frame/toasts/ToastContainer';
import { ProjectManager } from './services/ProjectManager';
import { SettingsManager } from './services/SettingsManager';
import { useSettingsStore } from './stores/SettingsStore';

export default function App() {
  const themeSetting = useSettingsStore((state) => state.settings.theme);
  const theme = useThemeManager(themeSetting);
  const started = useRef(false);

  useEffect(() => {
    if (started.current) return;
    started.current = true;
    Promise.all([SettingsManager.loadSettings(), ProjectManager.loadProjects()])
      .catch((error: unknown) => {
        console.error('Initialization failed:', error);
      })
      .finally(reportContentShown);
  }, []);

  return (
    <>
      <AppFrame />
      <ToastContainer theme={theme} />
    </>
  );
}
