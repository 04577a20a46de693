import type { ResolvedVariables } from '../../lib/variableSet';
import { moveBetweenCells } from '../body/cellNavigation';
import { VariableField } from '../variables/VariableField';
import { useFocusGroup } from '../variables/useFocusGroup';
import { headerNameSuggestions, headerValueSuggestions, valueForNewKey } from './headerSuggestions';
import { RowShell } from './RowShell';
import { useBlankRowList } from './useBlankRowList';
import { headerHasContent, newHeaderRow, type HeaderRow } from './workingCopy';

interface HeadersTableProps {
  headers: readonly HeaderRow[];
  onChange: (rows: HeaderRow[]) => void;
  names: readonly string[];
  resolved: ResolvedVariables;
}

export function HeadersTable({ headers, onChange, names, resolved }: HeadersTableProps) {
  const { rows, edit, remove } = useBlankRowList(headers, headerHasContent, newHeaderRow, onChange);
  const focus = useFocusGroup(120);
  const setKey = (id: string, key: string) => edit(id, (row) => ({ key, value: valueForNewKey(key, row.value) }));

  return (
    <div className="kv-table kv-table-headers" data-nav-table="">
      <div className="kv-head" role="presentation">
        <span />
        <span>Key</span>
        <span>Value</span>
        <span />
      </div>
      {rows.map((row, index) => {
        const last = index === rows.length - 1;
        return (
          <RowShell
            key={row.id}
            last={last}
            active={row.is_active === 1}
            deleteHint="Delete header"
            onToggle={(active) => edit(row.id, () => ({ is_active: active ? 1 : 0 }))}
            onDelete={() => remove(row.id)}
          >
            <VariableField
              className="kv-key"
              ariaLabel="Key"
              placeholder={last ? 'Add header...' : 'Key'}
              value={row.key}
              names={names}
              resolved={resolved}
              badges={false}
              suggestions={headerNameSuggestions(row.key)}
              focusGroup={focus}
              focusKey={`${row.id}:key`}
              navCell="key"
              onKeyDown={moveBetweenCells}
              onChange={(key) => setKey(row.id, key)}
            />
            <VariableField
              className="kv-value"
              ariaLabel="Value"
              placeholder={last ? '' : 'Value'}
              value={row.value}
              names={names}
              resolved={resolved}
              suggestions={headerValueSuggestions(row.key, row.value, names)}
              focusGroup={focus}
              focusKey={`${row.id}:value`}
              navCell="value"
              onKeyDown={moveBetweenCells}
              onChange={(value) => edit(row.id, () => ({ value }))}
            />
          </RowShell>
        );
      })}
    </div>
  );
}
