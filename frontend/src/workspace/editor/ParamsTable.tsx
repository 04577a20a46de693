import type { ResolvedVariables } from '../../lib/variableSet';
import { moveBetweenCells } from '../body/cellNavigation';
import { VariableField } from '../variables/VariableField';
import { useFocusGroup } from '../variables/useFocusGroup';
import { RowShell } from './RowShell';
import { useBlankRowList } from './useBlankRowList';
import { newParamRow, paramHasContent, type ParamRow } from './workingCopy';

interface ParamsTableProps {
  params: readonly ParamRow[];
  onChange: (rows: ParamRow[]) => void;
  names: readonly string[];
  resolved: ResolvedVariables;
}

export function ParamsTable({ params, onChange, names, resolved }: ParamsTableProps) {
  const { rows, edit: editRow, remove } = useBlankRowList(params, paramHasContent, newParamRow, onChange);
  const edit = (id: string, change: Partial<ParamRow>) => editRow(id, () => change);
  const focus = useFocusGroup(120);

  return (
    <div className="kv-table kv-table-params" data-nav-table="">
      <div className="kv-head" role="presentation">
        <span />
        <span>Key</span>
        <span>Value</span>
        <span>Description</span>
        <span />
      </div>
      {rows.map((row, index) => {
        const last = index === rows.length - 1;
        return (
          <RowShell
            key={row.id}
            last={last}
            active={row.is_active === 1}
            deleteHint="Delete parameter"
            onToggle={(active) => edit(row.id, { is_active: active ? 1 : 0 })}
            onDelete={() => remove(row.id)}
          >
            <input
              className="kv-input"
              aria-label="Key"
              placeholder={last ? 'Add parameter...' : 'Key'}
              value={row.key}
              spellCheck={false}
              data-nav-cell="key"
              onKeyDown={moveBetweenCells}
              onFocus={() => focus.focus(`${row.id}:key`)}
              onBlur={() => focus.blur(`${row.id}:key`)}
              onChange={(event) => edit(row.id, { key: event.target.value })}
            />
            <VariableField
              className="kv-value"
              ariaLabel="Value"
              placeholder={last ? '' : 'Value'}
              value={row.value}
              names={names}
              resolved={resolved}
              focusGroup={focus}
              focusKey={`${row.id}:value`}
              navCell="value"
              onKeyDown={moveBetweenCells}
              onChange={(value) => edit(row.id, { value })}
            />
            <input
              className="kv-input kv-description"
              aria-label="Description"
              placeholder={last ? '' : 'Description'}
              value={row.description ?? ''}
              onFocus={() => focus.focus(`${row.id}:description`)}
              onBlur={() => focus.blur(`${row.id}:description`)}
              onChange={(event) => edit(row.id, { description: event.target.value })}
            />
          </RowShell>
        );
      })}
    </div>
  );
}
