import { CircleAlert, Folder, Globe, Save, Trash2 } from 'lucide-react';
import type { EnvironmentVariable } from '../lib/variableSet';
import type { EnvironmentScope } from '../stores/EnvironmentStore';

interface VariableEditorProps {
  scope: EnvironmentScope;
  name: string;
  rows: readonly EnvironmentVariable[];
  saving: boolean;
  onNameChange: (name: string) => void;
  onNameCommit: () => void;
  onEditRow: (index: number, change: Partial<Pick<EnvironmentVariable, 'key' | 'value' | 'enabled'>>) => void;
  onRemoveRow: (index: number) => void;
  onDelete: () => void;
  onSave: () => void;
}

export function NoEnvironmentSelected() {
  return (
    <div className="env-none">
      <CircleAlert size={26} aria-hidden="true" />
      <p className="env-none-title">No environment selected</p>
      <p>Select an environment on the left or create a new one to manage its variables.</p>
    </div>
  );
}

export function VariableEditor(props: VariableEditorProps) {
  const { scope, rows, saving } = props;
  return (
    <section className="card env-editor">
      <div className="env-editor-head">
        <input
          className="env-name-field"
          aria-label="Environment name"
          title="Click to rename environment"
          value={props.name}
          onChange={(event) => props.onNameChange(event.target.value)}
          onBlur={props.onNameCommit}
        />
        <span className={`env-scope-badge env-scope-${scope}`}>
          {scope === 'project' ? <Folder size={13} aria-hidden="true" /> : <Globe size={13} aria-hidden="true" />}
          {scope === 'project' ? 'Project Scope' : 'Global Scope'}
        </span>
        <button type="button" className="button button-danger-ghost" onClick={props.onDelete}>
          <Trash2 size={14} aria-hidden="true" />
          Delete
        </button>
        <button type="button" className="button button-primary" disabled={saving} onClick={props.onSave}>
          <Save size={14} aria-hidden="true" />
          {saving ? 'Saving...' : 'Save Variables'}
        </button>
      </div>
      <table className="env-table">
        <thead>
          <tr>
            <th className="env-col-active">Active</th>
            <th>Variable Name (Key)</th>
            <th>Value</th>
            <th className="env-col-remove" aria-label="Remove" />
          </tr>
        </thead>
        <tbody>
          {rows.map((row, index) => (
            <tr key={row.id} className="env-table-row">
              <td className="env-col-active">
                <input
                  type="checkbox"
                  aria-label={`Active, row ${index + 1}`}
                  checked={row.enabled !== 0}
                  onChange={(event) => props.onEditRow(index, { enabled: event.target.checked ? 1 : 0 })}
                />
              </td>
              <td>
                <input
                  className="env-cell"
                  aria-label={`Variable name, row ${index + 1}`}
                  placeholder="VARIABLE_NAME"
                  spellCheck={false}
                  value={row.key}
                  onChange={(event) => props.onEditRow(index, { key: event.target.value })}
                />
              </td>
              <td>
                <input
                  className="env-cell"
                  aria-label={`Value, row ${index + 1}`}
                  placeholder="value or secret"
                  spellCheck={false}
                  value={row.value}
                  onChange={(event) => props.onEditRow(index, { value: event.target.value })}
                />
              </td>
              <td className="env-col-remove">
                <button
                  type="button"
                  className="icon-button env-remove"
                  title="Delete variable"
                  aria-label={`Delete variable, row ${index + 1}`}
                  onClick={() => props.onRemoveRow(index)}
                >
                  <Trash2 size={14} aria-hidden="true" />
                </button>
              </td>
            </tr>
          ))}
        </tbody>
      </table>
    </section>
  );
}
