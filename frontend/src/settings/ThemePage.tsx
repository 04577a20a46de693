import { useMemo } from 'react';
import { Monitor, Moon, Sun, Type, WrapText } from 'lucide-react';
import { AppInfo } from '../frame/AppInfo';
import type { Theme } from '../lib/localPreferences';
import { useSettingsStore } from '../stores/SettingsStore';
import { SettingsCard, SettingsPageHead, SettingsRow, Switch } from './SettingsLayout';
import { sequentialWriter, writeSetting } from './settingWrites';
import { useDraft } from './useDraft';

const THEMES: readonly { value: Theme; label: string; subtitle: string; icon: typeof Sun }[] = [
  { value: 'light', label: 'Light', subtitle: 'Warm daylight palette', icon: Sun },
  { value: 'dark', label: 'Dark', subtitle: 'High contrast dark mode', icon: Moon },
  { value: 'auto', label: 'System', subtitle: 'Match OS preference', icon: Monitor },
];

function FontSize() {
  const stored = useSettingsStore((state) => state.settings.editor_font_size);
  const slider = useDraft(stored);
  const write = useMemo(() => sequentialWriter('editor_font_size'), []);
  const size = slider.value;
  const preview = JSON.stringify({ app: AppInfo.name, fontSize: size, status: 'connected' }, null, 2);
  return (
    <>
      <SettingsRow icon={<Type size={16} />} label="Editor Font Size" description="Adjust the text scale in request bodies, headers, and response panes.">
        <div className="settings-slider">
          <input
            type="range"
            aria-label="Editor Font Size"
            min={11}
            max={20}
            step={1}
            value={size}
            onFocus={slider.onFocus}
            onBlur={slider.onBlur}
            onChange={(event) => {
              const next = Number(event.target.value);
              slider.setDraft(next);
              write(next);
            }}
          />
          <span className="settings-slider-value">{size}px</span>
        </div>
      </SettingsRow>
      <div className="settings-preview" role="group" aria-label="Live Code Preview">
        <span className="settings-preview-head">Live Code Preview</span>
        <pre style={{ fontSize: `${size}px` }}>{preview}</pre>
      </div>
    </>
  );
}

export function ThemePage() {
  const theme = useSettingsStore((state) => state.settings.theme);
  const wordWrap = useSettingsStore((state) => state.settings.word_wrap);
  return (
    <>
      <SettingsPageHead title="Theme & Editor" description="Customize visual color themes and code editor ergonomics." />
      <SettingsCard title="Color Scheme" description="Select how Lumotern renders window chrome, surfaces, and text.">
        <div className="settings-theme-tiles" role="radiogroup" aria-label="Color Scheme">
          {THEMES.map(({ value, label, subtitle, icon: Icon }) => {
            const current = value === theme;
            return (
              <button
                key={value}
                type="button"
                role="radio"
                aria-checked={current}
                className={`settings-theme-tile${current ? ' settings-theme-tile-current' : ''}`}
                onClick={() => writeSetting('theme', value, `Theme switched to ${value}`)}
              >
                <Icon size={20} aria-hidden="true" />
                <span className="settings-theme-label">{label}</span>
                <span className="settings-theme-subtitle">{subtitle}</span>
                {current && <span className="settings-theme-dot" aria-hidden="true" />}
              </button>
            );
          })}
        </div>
      </SettingsCard>
      <SettingsCard title="Code Editor" description="Typography, sizing, and line management for JSON and raw editor tabs.">
        <FontSize />
        <SettingsRow
          icon={<WrapText size={16} />}
          label="Word Wrap"
          description="Wrap long lines horizontally inside editor canvases to eliminate horizontal scrolling."
        >
          <Switch
            label="Word Wrap"
            checked={wordWrap}
            onToggle={(next) => writeSetting('word_wrap', next, next ? 'Word wrap enabled' : 'Word wrap disabled')}
          />
        </SettingsRow>
      </SettingsCard>
    </>
  );
}
