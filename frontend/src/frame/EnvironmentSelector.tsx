import { Check, ChevronDown, Folder, Globe } from 'lucide-react';
import type { EnvironmentRecord, EnvironmentScope } from '../stores/EnvironmentStore';
import { environmentLabel } from './environmentLabel';
import { moveMenuFocus } from './menuKeyboard';

interface EnvironmentSelectorProps {
  projectOpen: boolean;
  projectEnvironments: readonly EnvironmentRecord[];
  activeProjectEnvironmentId: string | null;
  globalEnvironments: readonly EnvironmentRecord[];
  activeGlobalEnvironmentId: string | null;
  open: boolean;
  switching: boolean;
  onToggle: () => void;
  onChoose: (scope: EnvironmentScope, environment: EnvironmentRecord) => void;
}

interface EnvironmentEntriesProps {
  scope: EnvironmentScope;
  environments: readonly EnvironmentRecord[];
  activeId: string | null;
  emptyText: string;
  disabled: boolean;
  onChoose: (scope: EnvironmentScope, environment: EnvironmentRecord) => void;
}

function EnvironmentEntries({ scope, environments, activeId, emptyText, disabled, onChoose }: EnvironmentEntriesProps) {
  if (environments.length === 0) return <p className="title-menu-empty">{emptyText}</p>;
  const Icon = scope === 'project' ? Folder : Globe;
  return environments.map((environment) => {
    const active = environment.id === activeId;
    return (
      <button
        key={environment.id}
        type="button"
        role="menuitemcheckbox"
        aria-checked={active}
        disabled={disabled}
        className="title-menu-item"
        onClick={() => onChoose(scope, environment)}
      >
        <Icon size={15} aria-hidden="true" />
        <span className="title-menu-label">{environment.name}</span>
        {active && <Check className={`title-menu-check title-menu-check-${scope}`} size={15} aria-hidden="true" />}
      </button>
    );
  });
}

export function EnvironmentSelector(props: EnvironmentSelectorProps) {
  const { projectOpen, open, switching, onToggle, onChoose } = props;
  const label = environmentLabel(
    props.projectEnvironments,
    props.activeProjectEnvironmentId,
    props.globalEnvironments,
    props.activeGlobalEnvironmentId,
  );

  return (
    <div className="title-menu-anchor" onKeyDown={moveMenuFocus}>
      <button
        type="button"
        className="title-chip environment-selector"
        aria-haspopup="menu"
        aria-expanded={open && projectOpen}
        disabled={!projectOpen}
        onClick={onToggle}
      >
        <span className={`status-dot ${label.active ? 'status-dot-blue' : 'status-dot-grey'}`} aria-hidden="true" />
        <span className="environment-label">
          <span className="environment-label-main">{label.main}</span>
          {label.second && <span className="environment-label-second">{label.second}</span>}
        </span>
        <ChevronDown size={14} aria-hidden="true" />
      </button>
      {open && projectOpen && (
        <div className="title-menu environment-menu" role="menu" aria-label="Environments" data-no-drag>
          <p className="title-menu-heading">Project environments</p>
          <EnvironmentEntries
            scope="project"
            environments={props.projectEnvironments}
            activeId={props.activeProjectEnvironmentId}
            emptyText="No project environments yet."
            disabled={switching}
            onChoose={onChoose}
          />
          <div className="title-menu-divider" role="separator" />
          <p className="title-menu-heading">Global environment</p>
          <EnvironmentEntries
            scope="global"
            environments={props.globalEnvironments}
            activeId={props.activeGlobalEnvironmentId}
            emptyText="No global environments yet."
            disabled={switching}
            onChoose={onChoose}
          />
          <p className="title-menu-note">Project variables override global variables. Both can stay active.</p>
        </div>
      )}
    </div>
  );
}
