import type { EditorTab } from '../../stores/RequestStore';

export const TABS: readonly EditorTab[] = ['Query Params', 'Headers', 'Authorization', 'Body'];

function label(tab: EditorTab, paramCount: number, headerCount: number): string {
  if (tab === 'Query Params') return paramCount > 0 ? `Params (${paramCount})` : 'Params';
  if (tab === 'Headers') return headerCount > 0 ? `Headers (${headerCount})` : 'Headers';
  return tab === 'Authorization' ? 'Auth' : 'Body';
}

interface RequestTabsProps {
  current: EditorTab;
  paramCount: number;
  headerCount: number;
  onChoose: (tab: EditorTab) => void;
}

export function RequestTabs({ current, paramCount, headerCount, onChoose }: RequestTabsProps) {
  return (
    <div className="request-tabs" role="tablist" aria-label="Request parts">
      {TABS.map((tab) => (
        <button
          key={tab}
          type="button"
          role="tab"
          aria-selected={tab === current}
          className={`request-tab${tab === current ? ' request-tab-current' : ''}`}
          onClick={() => onChoose(tab)}
        >
          {label(tab, paramCount, headerCount)}
        </button>
      ))}
    </div>
  );
}
