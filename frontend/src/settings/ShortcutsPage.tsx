import { Keyboard } from 'lucide-react';
import { SettingsCard, SettingsPageHead, SettingsRow } from './SettingsLayout';

// A fixed list: the keys work where the views that own them implement them.
export function modifierKey(platform: string): string {
  return /Mac|iPod|iPhone|iPad/.test(platform) ? '⌘' : 'Ctrl';
}

interface Shortcut {
  action: string;
  description: string;
  keys: readonly string[];
}

function ShortcutRows({ shortcuts }: { shortcuts: readonly Shortcut[] }) {
  return shortcuts.map(({ action, description, keys }) => (
    <SettingsRow key={action} icon={<Keyboard size={16} />} label={action} description={description}>
      <span className="settings-keys">
        {keys.map((key) => (
          <kbd key={key}>{key}</kbd>
        ))}
      </span>
    </SettingsRow>
  ));
}

export function ShortcutsPage() {
  const modifier = modifierKey(typeof navigator === 'undefined' ? '' : navigator.platform);
  return (
    <>
      <SettingsPageHead title="Keyboard Shortcuts" description="Accelerate your API workflow with keyboard shortcuts." />
      <SettingsCard title="Request & Execution" description="Shortcuts for sending, persisting, and searching requests.">
        <ShortcutRows
          shortcuts={[
            {
              action: 'Send Request',
              description: 'Execute the active request and display results in response panel.',
              keys: [modifier, 'Enter'],
            },
            {
              action: 'Save Request',
              description: 'Persist current URL, headers, and body changes to collection in SQLite.',
              keys: [modifier, 'S'],
            },
            {
              action: 'Filter Requests',
              description: 'Quickly focus the search bar in the collections sidebar.',
              keys: [modifier, 'F'],
            },
          ]}
        />
      </SettingsCard>
      <SettingsCard title="Navigation & Modals" description="Shortcuts for navigating forms, dismissing dialogs, and inline editing.">
        <ShortcutRows
          shortcuts={[
            {
              action: 'Edit Request Title',
              description: 'When the request header title is focused, press Enter to edit inline.',
              keys: ['Enter'],
            },
            {
              action: 'Close / Dismiss',
              description: 'Close open dialogs, environment selectors, and contextual menus.',
              keys: ['Escape'],
            },
            {
              action: 'Next Input Cell',
              description: 'Advance to the next key or value cell in parameter/header tables.',
              keys: ['Tab'],
            },
          ]}
        />
      </SettingsCard>
    </>
  );
}
