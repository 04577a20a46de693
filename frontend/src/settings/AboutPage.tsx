import { Code, Heart, Scale } from 'lucide-react';
import logoUrl from '../assets/logo.svg';
import { AppInfo } from '../frame/AppInfo';
import { SettingsCard, SettingsPageHead } from './SettingsLayout';

const TECHNOLOGIES = ['C++', 'GTK', 'WebKitGTK', 'SQLite', 'libcurl', 'React', 'TypeScript', 'Vite'] as const;

export function AboutPage() {
  return (
    <>
      <SettingsPageHead title="About Lumotern" description="Software information, technology architecture, and project credits." />
      <div className="settings-about-banner">
        <img src={logoUrl} alt="Lumotern" width={56} height={56} />
        <div>
          <div className="settings-about-name">
            <span>{AppInfo.name}</span>
            <span className="settings-chip">v{AppInfo.version}</span>
          </div>
          <p>The Local-First REST API Workbench for developers who value privacy, speed, and clean craftsmanship.</p>
        </div>
      </div>
      <SettingsCard title="Technology Stack" description="Engineered with modern, fast desktop and web technologies.">
        <ul className="settings-chips" aria-label="Technologies">
          {TECHNOLOGIES.map((name) => (
            <li key={name} className="settings-chip">
              <Code size={13} aria-hidden="true" />
              {name}
            </li>
          ))}
        </ul>
      </SettingsCard>
      <SettingsCard title="Author & Open Source" description="Community links, author portfolio, and licensing.">
        <p className="settings-credit">
          <Heart size={14} aria-hidden="true" />
          Crafted by The Lumotern authors
        </p>
        <p className="settings-credit">
          <Scale size={14} aria-hidden="true" />
          Open source under the MIT License · © {AppInfo.year} The Lumotern authors
        </p>
      </SettingsCard>
    </>
  );
}
