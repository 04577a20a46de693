import { useMemo } from 'react';
import { Activity, ArrowRightLeft, Languages, ShieldCheck, Timer } from 'lucide-react';
import { Select } from '../frame/Select';
import { notify } from '../lib/notify';
import { parseLeadingInteger, type Language } from '../lib/settingsValues';
import { SettingsManager } from '../services/SettingsManager';
import { useSettingsStore } from '../stores/SettingsStore';
import { SettingsCard, SettingsPageHead, SettingsRow, Switch } from './SettingsLayout';
import { sequentialWriter, writeSetting } from './settingWrites';
import { useDraft } from './useDraft';

const PRESETS = [
  { label: '10s', value: 10000 },
  { label: '30s', value: 30000 },
  { label: '60s', value: 60000 },
] as const;

const LANGUAGES = [
  { value: 'en', label: 'English' },
  { value: 'es', label: 'Español' },
] as const;

function RequestTimeout() {
  const stored = useSettingsStore((state) => state.settings.request_timeout);
  const field = useDraft(String(stored));
  const write = useMemo(() => sequentialWriter('request_timeout'), []);

  // Typed values outside the spinner's range are written too; only nothing or zero is refused.
  const edit = (text: string) => {
    const parsed = parseLeadingInteger(text);
    if (parsed !== null && parsed > 0) {
      field.setDraft(text);
      write(parsed);
    } else {
      field.setDraft(String(stored));
    }
  };

  return (
    <div className="settings-timeout">
      <label className="settings-number">
        <input
          type="number"
          aria-label="Request Timeout"
          min={1000}
          max={120000}
          step={1000}
          value={field.value}
          onFocus={field.onFocus}
          onBlur={field.onBlur}
          onChange={(event) => edit(event.target.value)}
        />
        <span>ms</span>
      </label>
      <div className="settings-presets">
        {PRESETS.map((preset) => (
          <button
            key={preset.label}
            type="button"
            className="settings-preset"
            aria-pressed={stored === preset.value}
            onClick={() => writeSetting('request_timeout', preset.value, `Timeout set to ${preset.value / 1000}s`)}
          >
            {preset.label}
          </button>
        ))}
      </div>
    </div>
  );
}

export function GeneralPage() {
  const settings = useSettingsStore((state) => state.settings);
  return (
    <>
      <SettingsPageHead title="General Preferences" description="Network connectivity, redirection, security, and global behavior." />
      <SettingsCard
        title="Network & Security"
        description="Configure HTTP client timeouts, redirect handling, and SSL certificate verification."
      >
        <SettingsRow
          icon={<ShieldCheck size={16} />}
          label="SSL Certificate Verification"
          description="Verify SSL/TLS certificates when executing HTTPS requests. Turn off when testing with self-signed local certificates."
        >
          <Switch
            label="SSL Certificate Verification"
            checked={settings.ssl_verification}
            onToggle={(next) => writeSetting('ssl_verification', next, next ? 'SSL verification enabled' : 'SSL verification disabled')}
          />
        </SettingsRow>
        <SettingsRow icon={<Timer size={16} />} label="Request Timeout" description="Maximum time to wait for a server response before timing out.">
          <RequestTimeout />
        </SettingsRow>
        <SettingsRow
          icon={<ArrowRightLeft size={16} />}
          label="Follow HTTP Redirects"
          description="Automatically follow 3xx HTTP redirects (301, 302, 307, 308)."
        >
          <Switch
            label="Follow HTTP Redirects"
            checked={settings.follow_redirects}
            onToggle={(next) => writeSetting('follow_redirects', next, next ? 'Follow redirects enabled' : 'Follow redirects disabled')}
          />
        </SettingsRow>
      </SettingsCard>
      <SettingsCard title="Application Behavior" description="Interface language and diagnostic preferences.">
        <SettingsRow
          icon={<Languages size={16} />}
          label="Interface Language"
          description="Select display language for application labels and menus."
        >
          <Select
            aria-label="Interface Language"
            value={settings.language}
            options={LANGUAGES}
            onChange={(value) => {
              const language: Language = value === 'es' ? 'es' : 'en';
              notify.info(`Language set to ${language === 'es' ? 'Español' : 'English'}`);
              void SettingsManager.updateSetting('language', language);
            }}
          />
        </SettingsRow>
        <SettingsRow
          icon={<Activity size={16} />}
          label="Anonymous Telemetry"
          description="Transmit non-sensitive crash reports and feature usage. Request bodies and tokens are never included."
        >
          <Switch
            label="Anonymous Telemetry"
            checked={settings.telemetry}
            onToggle={(next) => writeSetting('telemetry', next, next ? 'Telemetry opted in' : 'Telemetry disabled')}
          />
        </SettingsRow>
      </SettingsCard>
    </>
  );
}
