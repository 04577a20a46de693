import { useEffect, useRef, useState } from 'react';
import { Database, Info, Keyboard, Palette, SlidersHorizontal, User, X } from 'lucide-react';
import { AppInfo } from '../frame/AppInfo';
import { SettingsManager } from '../services/SettingsManager';
import { AboutPage } from './AboutPage';
import { AccountPage } from './AccountPage';
import { DataPage } from './DataPage';
import { GeneralPage } from './GeneralPage';
import { ShortcutsPage } from './ShortcutsPage';
import { ThemePage } from './ThemePage';
import { useStorageInfo } from './useStorageInfo';
import '../styles/pages.css';
import '../styles/settings.css';

type Category = 'Account' | 'General' | 'Theme' | 'Data' | 'Shortcuts' | 'About';

const CATEGORIES: readonly { id: Category; icon: typeof User }[] = [
  { id: 'Account', icon: User },
  { id: 'General', icon: SlidersHorizontal },
  { id: 'Theme', icon: Palette },
  { id: 'Data', icon: Database },
  { id: 'Shortcuts', icon: Keyboard },
  { id: 'About', icon: Info },
];

export default function Settings({ onClose }: { onClose: () => void }) {
  const [category, setCategory] = useState<Category>('Account');
  const storage = useStorageInfo();
  const panelRef = useRef<HTMLDivElement>(null);
  const latestClose = useRef(onClose);
  latestClose.current = onClose;

  useEffect(() => {
    void SettingsManager.loadSettings();
  }, []);

  // Focus moves into the dialog and returns where it was when the dialog goes.
  useEffect(() => {
    const previous = document.activeElement instanceof HTMLElement ? document.activeElement : null;
    panelRef.current?.focus();
    return () => previous?.focus();
  }, []);

  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== 'Escape') return;
      // Escape in an open drop-down closes only the drop-down.
      if (panelRef.current?.querySelector('[aria-expanded="true"]')) return;
      latestClose.current();
    };
    document.addEventListener('keydown', onKey);
    return () => document.removeEventListener('keydown', onKey);
  }, []);

  return (
    <div className="modal-backdrop" onMouseDown={(event) => event.target === event.currentTarget && onClose()}>
      <div ref={panelRef} tabIndex={-1} className="modal-panel settings-dialog" role="dialog" aria-modal="true" aria-label="Settings">
        <header className="settings-dialog-head">
          <h2>
            Settings <span className="settings-dialog-crumb">/ Preferences</span>
          </h2>
          <button type="button" className="modal-close" aria-label="Close Settings" onClick={onClose}>
            <X size={16} aria-hidden="true" />
          </button>
        </header>
        <div className="settings-dialog-body">
          <nav className="settings-nav" aria-label="Settings categories">
            <div className="settings-nav-items">
              {CATEGORIES.map(({ id, icon: Icon }) => (
                <button
                  key={id}
                  type="button"
                  className={`settings-nav-item${id === category ? ' settings-nav-item-current' : ''}`}
                  aria-current={id === category ? 'page' : undefined}
                  onClick={() => setCategory(id)}
                >
                  <Icon size={16} aria-hidden="true" />
                  {id}
                </button>
              ))}
            </div>
            <p className="settings-nav-foot">
              {AppInfo.name} v{AppInfo.version}
            </p>
          </nav>
          <div className="settings-page">
            {category === 'Account' && <AccountPage storage={storage} />}
            {category === 'General' && <GeneralPage />}
            {category === 'Theme' && <ThemePage />}
            {category === 'Data' && <DataPage storage={storage} />}
            {category === 'Shortcuts' && <ShortcutsPage />}
            {category === 'About' && <AboutPage />}
          </div>
        </div>
      </div>
    </div>
  );
}
