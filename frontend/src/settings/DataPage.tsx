import { CheckCircle2, Database, History, RotateCcw, ShieldCheck, Trash2 } from 'lucide-react';
import { notify } from '../lib/notify';
import { DEFAULT_SETTINGS, type SettingKey } from '../lib/settingsValues';
import { SettingsManager } from '../services/SettingsManager';
import { useConsoleStore } from '../stores/console.store';
import { SettingsCard, SettingsPageHead, SettingsRow, SettingsValue } from './SettingsLayout';
import { fileNameOf, type StorageInfo } from './useStorageInfo';

// Written by "Reset Defaults", in this order; the display name and window bounds are left alone.
const RESET_KEYS: readonly SettingKey[] = [
  'theme',
  'language',
  'editor_font_size',
  'word_wrap',
  'ssl_verification',
  'request_timeout',
  'follow_redirects',
  'telemetry',
];

function resetDefaults(): void {
  // Started together; each failure raises its own toast.
  for (const key of RESET_KEYS) void SettingsManager.updateSetting(key, DEFAULT_SETTINGS[key]);
  notify.success('Application settings restored to defaults');
}

// The mode the store really runs in; nothing until it is known.
function modeLine(mode: string): string {
  if (mode === '') return '';
  if (mode === 'wal') return ' • WAL (Write-Ahead Logging) Mode';
  return ` • ${mode.toUpperCase()} (rollback journal) Mode`;
}

export function DataPage({ storage }: { storage: StorageInfo }) {
  const entryCount = useConsoleStore((state) => state.entries.length);
  const clear = useConsoleStore((state) => state.clear);
  const wal = storage.journalMode === 'wal' || storage.journalMode === '';
  return (
    <>
      <SettingsPageHead title="Data & Storage" description="Embedded SQLite database status, session memory, and maintenance." />
      <SettingsCard
        title="Database Status"
        description="Local storage architecture and persistence layer."
        badge={
          <>
            <CheckCircle2 size={13} aria-hidden="true" />
            Healthy
          </>
        }
      >
        <div className="settings-db-box">
          <Database size={18} aria-hidden="true" />
          <div>
            <strong>Embedded SQLite Database</strong>
            <p className="settings-db-line">
              {fileNameOf(storage.path)}
              {modeLine(storage.journalMode)}
            </p>
          </div>
        </div>
        <SettingsRow
          icon={<ShieldCheck size={16} />}
          label="Crash Resilience"
          description={
            wal
              ? 'WAL journaling ensures immediate ACID durability and zero corruption on sudden system shutdown.'
              : 'The rollback journal keeps every commit atomic and durable; this file system does not allow write-ahead logging.'
          }
        >
          <SettingsValue>Enabled</SettingsValue>
        </SettingsRow>
      </SettingsCard>
      <SettingsCard title="Session Memory & Logs" description="Manage ephemeral execution logs and volatile caches.">
        <SettingsRow
          icon={<History size={16} />}
          label="Session Execution Logs"
          description={`Current in-memory request/response entries (${entryCount} items).`}
        >
          <button
            type="button"
            className="button button-ghost"
            disabled={entryCount === 0}
            onClick={() => {
              clear();
              notify.success('Session execution history cleared');
            }}
          >
            <Trash2 size={14} aria-hidden="true" />
            Clear Session
          </button>
        </SettingsRow>
      </SettingsCard>
      <SettingsCard title="Maintenance" description="Revert settings to fresh installation state.">
        <SettingsRow
          icon={<RotateCcw size={16} />}
          label="Restore Default Preferences"
          description="Resets general configuration (theme, font size, timeouts) to default values without affecting projects or requests."
        >
          <button type="button" className="button button-ghost" onClick={resetDefaults}>
            Reset Defaults
          </button>
        </SettingsRow>
      </SettingsCard>
    </>
  );
}
