import { useMemo, useState } from 'react';
import { Trash2 } from 'lucide-react';
import { Select } from '../../frame/Select';
import type { ResolvedVariables } from '../../lib/variableSet';
import { VariableField } from '../variables/VariableField';
import { useFocusGroup } from '../variables/useFocusGroup';
import { moveBetweenCells } from './cellNavigation';
import { FileCell } from './FileCell';
import { readFormRows, withTrailingBlank, writeFormRows, type FormRow } from './formRows';

export type FormVariant = 'form-data' | 'x-www-form-urlencoded';

interface FormTableProps {
  variant: FormVariant;
  body: string;
  onBodyChange: (text: string) => void;
  names: readonly string[];
  resolved: ResolvedVariables;
}

let fileDialogUnavailable = false;

const TYPE_OPTIONS = [
  { value: 'text', label: 'Text' },
  { value: 'file', label: 'File' },
];

export function FormTable({ variant, body, onBodyChange, names, resolved }: FormTableProps) {
  const withType = variant === 'form-data';
  // Form-data keeps its own rows after the first reading, so a row given a type but no text yet stays.
  const [ownRows, setOwnRows] = useState(() => (withType ? readFormRows(body, true) : []));
  const readRows = useMemo(() => (withType ? [] : readFormRows(body, false)), [withType, body]);
  const rows = withType ? ownRows : readRows;
  const focus = useFocusGroup(120);
  const [typedPaths, setTypedPaths] = useState(fileDialogUnavailable);

  const commit = (next: FormRow[]) => {
    if (withType) setOwnRows(next);
    onBodyChange(writeFormRows(next));
  };

  const edit = (id: string, change: Partial<FormRow>) => {
    const edited = rows.map((row) => (row.id === id ? { ...row, ...change } : row));
    commit(withTrailingBlank(edited, withType));
  };

  const remove = (id: string) => {
    commit(withTrailingBlank(rows.filter((row) => row.id !== id), withType));
  };

  return (
    <div className={`kv-table ${withType ? 'kv-table-form-data' : 'kv-table-urlencoded'}`} data-nav-table="">
      <div className="kv-head" role="presentation">
        <span />
        <span>Key</span>
        {withType && <span>Type</span>}
        <span>Value</span>
        <span />
      </div>
      {rows.map((row, index) => {
        const last = index === rows.length - 1;
        return (
          <div key={row.id} className={`kv-row${row.is_active === 0 && !last ? ' kv-row-disabled' : ''}`}>
            <span className="kv-check">
              {!last && (
                <input
                  type="checkbox"
                  aria-label="Enabled"
                  checked={row.is_active === 1}
                  onChange={(event) => edit(row.id, { is_active: event.target.checked ? 1 : 0 })}
                />
              )}
            </span>
            <input
              className="kv-input"
              placeholder="Key"
              aria-label="Key"
              value={row.key}
              spellCheck={false}
              data-nav-cell="key"
              onKeyDown={moveBetweenCells}
              onFocus={() => focus.focus(`${row.id}:key`)}
              onBlur={() => focus.blur(`${row.id}:key`)}
              onChange={(event) => edit(row.id, { key: event.target.value })}
            />
            {withType && (
              <Select
                className="kv-type"
                aria-label="Type"
                value={row.type ?? 'text'}
                options={TYPE_OPTIONS}
                onChange={(next) => edit(row.id, { type: next === 'file' ? 'file' : 'text' })}
              />
            )}
            {row.type === 'file' ? (
              <FileCell
                path={row.value}
                typedPath={typedPaths}
                onChange={(path) => edit(row.id, { value: path })}
                onDialogUnavailable={() => {
                  fileDialogUnavailable = true;
                  setTypedPaths(true);
                }}
              />
            ) : (
              <VariableField
                className="kv-value"
                value={row.value}
                placeholder="Value"
                ariaLabel="Value"
                names={names}
                resolved={resolved}
                focusGroup={focus}
                focusKey={`${row.id}:value`}
                navCell="value"
                onKeyDown={moveBetweenCells}
                onChange={(value) => edit(row.id, { value })}
              />
            )}
            <span className="kv-delete-cell">
              {!last && (
                <button type="button" className="kv-delete" title="Delete" aria-label="Delete" onClick={() => remove(row.id)}>
                  <Trash2 size={14} aria-hidden="true" />
                </button>
              )}
            </span>
          </div>
        );
      })}
    </div>
  );
}

