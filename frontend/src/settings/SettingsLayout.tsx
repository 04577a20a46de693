import type { ReactNode } from 'react';

export function SettingsPageHead({ title, description }: { title: string; description: string }) {
  return (
    <header className="settings-page-head">
      <h3>{title}</h3>
      <p>{description}</p>
    </header>
  );
}

interface SettingsCardProps {
  title: string;
  description: string;
  badge?: ReactNode;
  children: ReactNode;
}

export function SettingsCard({ title, description, badge, children }: SettingsCardProps) {
  return (
    <section className="settings-card" aria-label={title}>
      <div className="settings-card-head">
        <div className="settings-card-titles">
          <h4>{title}</h4>
          <p>{description}</p>
        </div>
        {badge && <span className="settings-badge">{badge}</span>}
      </div>
      <div className="settings-card-body">{children}</div>
    </section>
  );
}

interface SettingsRowProps {
  icon: ReactNode;
  label: string;
  description: ReactNode;
  children?: ReactNode;
}

export function SettingsRow({ icon, label, description, children }: SettingsRowProps) {
  return (
    <div className="settings-row" role="group" aria-label={label}>
      <span className="settings-row-icon" aria-hidden="true">
        {icon}
      </span>
      <div className="settings-row-text">
        <span className="settings-row-label">{label}</span>
        <span className="settings-row-description">{description}</span>
      </div>
      {children !== undefined && <div className="settings-row-control">{children}</div>}
    </div>
  );
}

export function SettingsValue({ children }: { children: ReactNode }) {
  return <span className="settings-value">{children}</span>;
}

interface SwitchProps {
  label: string;
  checked: boolean;
  onToggle: (next: boolean) => void;
}

export function Switch({ label, checked, onToggle }: SwitchProps) {
  return (
    <button type="button" role="switch" aria-checked={checked} aria-label={label} className="switch" onClick={() => onToggle(!checked)} />
  );
}
