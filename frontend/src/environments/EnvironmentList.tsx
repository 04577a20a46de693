import { useEffect, useRef, type ReactNode } from 'react';
import { Folder, Globe, Plus } from 'lucide-react';
import { Select } from '../frame/Select';
import type { EnvironmentRecord, EnvironmentScope } from '../stores/EnvironmentStore';

export interface Selection {
  id: string;
  scope: EnvironmentScope;
}

interface CreateFormProps {
  name: string;
  scope: EnvironmentScope;
  onNameChange: (name: string) => void;
  onScopeChange: (scope: EnvironmentScope) => void;
  onCancel: () => void;
  onCreate: () => void;
}

const SCOPE_OPTIONS = [
  { value: 'project', label: 'Project Scope' },
  { value: 'global', label: 'Global Scope' },
] as const;

function CreateForm({ name, scope, onNameChange, onScopeChange, onCancel, onCreate }: CreateFormProps) {
  const nameRef = useRef<HTMLInputElement>(null);
  useEffect(() => nameRef.current?.focus(), []);
  return (
    <div className="env-create" role="group" aria-label="Create New Environment">
      <p className="env-create-title">Create New Environment</p>
      <input
        ref={nameRef}
        className="env-input"
        aria-label="Environment name"
        placeholder="e.g. Staging, Production"
        value={name}
        onChange={(event) => onNameChange(event.target.value)}
        onKeyDown={(event) => {
          if (event.key === 'Enter') onCreate();
        }}
      />
      <Select
        aria-label="Scope"
        className="env-scope-select"
        value={scope}
        options={SCOPE_OPTIONS}
        onChange={(value) => onScopeChange(value === 'global' ? 'global' : 'project')}
      />
      <div className="env-create-actions">
        <button type="button" className="button button-ghost" onClick={onCancel}>
          Cancel
        </button>
        <button type="button" className="button button-primary" onClick={onCreate}>
          Create
        </button>
      </div>
    </div>
  );
}

interface EnvironmentRowsProps {
  scope: EnvironmentScope;
  environments: readonly EnvironmentRecord[];
  activeId: string | null;
  selection: Selection | null;
  emptyText: string;
  onSelect: (selection: Selection) => void;
  onToggleActive: (scope: EnvironmentScope, environment: EnvironmentRecord) => void;
}

const SWITCH_TOOLTIPS: Record<EnvironmentScope, { on: string; off: string }> = {
  project: { on: 'Deactivate environment', off: 'Activate for project' },
  global: { on: 'Deactivate global environment', off: 'Activate globally' },
};

function EnvironmentRows({ scope, environments, activeId, selection, emptyText, onSelect, onToggleActive }: EnvironmentRowsProps) {
  if (environments.length === 0) return <p className="env-list-empty">{emptyText}</p>;
  return (
    <ul className="env-list" aria-label={scope === 'project' ? 'Project Environments' : 'Global Environments'}>
      {environments.map((environment) => {
        const selected = selection?.scope === scope && selection.id === environment.id;
        const active = environment.id === activeId;
        const tooltip = active ? SWITCH_TOOLTIPS[scope].on : SWITCH_TOOLTIPS[scope].off;
        return (
          <li key={environment.id} className={`env-row${selected ? ' env-row-selected' : ''}`}>
            <button
              type="button"
              className="env-row-name"
              aria-current={selected ? 'true' : undefined}
              onClick={() => onSelect({ id: environment.id, scope })}
            >
              {environment.name}
            </button>
            <button
              type="button"
              role="switch"
              aria-checked={active}
              aria-label={`${tooltip}: ${environment.name}`}
              title={tooltip}
              className="switch switch-green"
              onClick={() => onToggleActive(scope, environment)}
            />
          </li>
        );
      })}
    </ul>
  );
}

interface EnvironmentListProps {
  projectEnvironments: readonly EnvironmentRecord[];
  globalEnvironments: readonly EnvironmentRecord[];
  activeProjectId: string | null;
  activeGlobalId: string | null;
  selection: Selection | null;
  createForm: ReactNode;
  onToggleCreateForm: () => void;
  onSelect: (selection: Selection) => void;
  onToggleActive: (scope: EnvironmentScope, environment: EnvironmentRecord) => void;
}

export function EnvironmentList(props: EnvironmentListProps) {
  return (
    <aside className="card env-list-column">
      <div className="env-list-head">
        <span className="env-list-label">Environments</span>
        <button type="button" className="button button-ghost env-new" onClick={props.onToggleCreateForm}>
          <Plus size={14} aria-hidden="true" />
          New
        </button>
      </div>
      {props.createForm}
      <h3 className="env-group-heading">
        <Folder size={14} aria-hidden="true" />
        Project Environments
      </h3>
      <EnvironmentRows
        scope="project"
        environments={props.projectEnvironments}
        activeId={props.activeProjectId}
        selection={props.selection}
        emptyText="No project environments yet."
        onSelect={props.onSelect}
        onToggleActive={props.onToggleActive}
      />
      <hr className="card-rule" />
      <h3 className="env-group-heading">
        <Globe size={14} aria-hidden="true" />
        Global Environments
      </h3>
      <EnvironmentRows
        scope="global"
        environments={props.globalEnvironments}
        activeId={props.activeGlobalId}
        selection={props.selection}
        emptyText="No global environments yet."
        onSelect={props.onSelect}
        onToggleActive={props.onToggleActive}
      />
    </aside>
  );
}

export { CreateForm };
