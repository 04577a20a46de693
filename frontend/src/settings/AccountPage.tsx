import { useEffect, useRef, useState } from 'react';
import { Database, FolderOpen, Layers, ShieldCheck, User } from 'lucide-react';
import { readLocalUserName, writeLocalUserName } from '../lib/localPreferences';
import { notify } from '../lib/notify';
import { SettingsCard, SettingsPageHead, SettingsRow, SettingsValue } from './SettingsLayout';
import type { StorageInfo } from './useStorageInfo';

const DEFAULT_NAME = 'Developer';
const SAVED_LABEL_MS = 2000;

function LocalIdentity() {
  const [name, setName] = useState(() => readLocalUserName() || DEFAULT_NAME);
  const [saved, setSaved] = useState(false);
  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  useEffect(() => () => clearTimeout(timer.current), []);

  const save = () => {
    const trimmed = name.trim() || DEFAULT_NAME;
    writeLocalUserName(trimmed);
    setName(trimmed);
    setSaved(true);
    clearTimeout(timer.current);
    timer.current = setTimeout(() => setSaved(false), SAVED_LABEL_MS);
    notify.success('Profile name updated');
  };

  return (
    <div className="settings-identity">
      <span className="settings-identity-icon" aria-hidden="true">
        <User size={18} />
      </span>
      <input
        className="settings-input"
        aria-label="Display Name"
        placeholder="Display Name"
        value={name}
        onChange={(event) => setName(event.target.value)}
        onKeyDown={(event) => {
          if (event.key === 'Enter') save();
        }}
      />
      <button type="button" className="button button-primary" onClick={save}>
        {saved ? 'Saved' : 'Save'}
      </button>
      <p className="settings-note">Used for local identification and team export metadata.</p>
    </div>
  );
}

export function journalModeLabel(mode: string): string {
  return mode === '' ? '' : mode.toUpperCase();
}

export function AccountPage({ storage }: { storage: StorageInfo }) {
  const mode = journalModeLabel(storage.journalMode);
  return (
    <>
      <SettingsPageHead title="Account & Workspace" description="Local profile and storage identity for this installation." />
      <SettingsCard
        title="Local Identity"
        description="Your workspace operates entirely on this machine without required cloud logins."
        badge={
          <>
            <span className="pulse-dot" aria-hidden="true" />
            Local-First Active
          </>
        }
      >
        <LocalIdentity />
      </SettingsCard>
      <SettingsCard title="Privacy & Architecture" description="Guarantees regarding your sensitive keys, tokens, and data.">
        <SettingsRow
          icon={<ShieldCheck size={16} />}
          label="Zero Cloud Transmission"
          description="Your request payloads, auth headers, and environment secrets are never sent to third-party servers."
        >
          <SettingsValue>Enforced</SettingsValue>
        </SettingsRow>
        <SettingsRow icon={<Database size={16} />} label="Local Storage Engine" description="Persistent storage backed by an embedded SQLite 3 database.">
          <SettingsValue>{mode ? `SQLite 3 (${mode})` : 'SQLite 3'}</SettingsValue>
        </SettingsRow>
        <SettingsRow
          icon={<FolderOpen size={16} />}
          label="Storage Location"
          description={
            <>
              Collections, requests and settings are kept in the user application data directory.
              {storage.path && <code className="settings-path">{storage.path}</code>}
            </>
          }
        >
          <SettingsValue>Local AppData</SettingsValue>
        </SettingsRow>
        <SettingsRow
          icon={<Layers size={16} />}
          label="Environment Isolation"
          description="Each project acts as a self-contained sandbox with its own variables."
        >
          <SettingsValue>Isolated</SettingsValue>
        </SettingsRow>
      </SettingsCard>
    </>
  );
}
