import { useCallback, useEffect, useRef, useState } from 'react';
import { Database, Layers } from 'lucide-react';
import { ProjectPageHeader } from '../frame/ProjectPageHeader';
import { notify } from '../lib/notify';
import type { EnvironmentVariable, ResolvedVariables } from '../lib/variableSet';
import { EnvironmentManager } from '../services/EnvironmentManager';
import {
  activeGlobalEnvironmentOf,
  activeProjectEnvironmentIdOf,
  activeProjectEnvironmentOf,
  projectEnvironmentsOf,
  useEnvironmentStore,
  type EnvironmentRecord,
  type EnvironmentScope,
  type EnvironmentStoreState,
} from '../stores/EnvironmentStore';
import type { ProjectRecord } from '../stores/ProjectStore';
import { DeleteEnvironmentDialog } from './DeleteEnvironmentDialog';
import { CreateForm, EnvironmentList, type Selection } from './EnvironmentList';
import { ResolvedContext } from './ResolvedContext';
import { NoEnvironmentSelected, VariableEditor } from './VariableEditor';
import { editRow, emptyRow, readTableRows, removeRow, rowsToSave } from './variableRows';
import '../styles/pages.css';
import '../styles/environments.css';

type Tab = 'editor' | 'resolved';

interface EnvironmentsPageProps {
  project: Pick<ProjectRecord, 'uid' | 'name'>;
  onNavigateToRequests: () => void;
  initialTab?: Tab;
}

interface PendingDeletion extends Selection {
  name: string;
}

const EMPTY_RESOLVED: ResolvedVariables = new Map();

function findRecord(
  state: EnvironmentStoreState,
  selection: Selection | null,
  projectId: string,
): EnvironmentRecord | null {
  if (!selection) return null;
  const list = selection.scope === 'project' ? projectEnvironmentsOf(state, projectId) : state.globalEnvironments;
  return list.find((environment) => environment.id === selection.id) ?? null;
}

// The first project environment (the newest), else the first global one, else nothing.
function firstEnvironment(projectId: string): Selection | null {
  const state = useEnvironmentStore.getState();
  const project = projectEnvironmentsOf(state, projectId)[0];
  if (project) return { id: project.id, scope: 'project' };
  const global = state.globalEnvironments[0];
  return global ? { id: global.id, scope: 'global' } : null;
}

export default function EnvironmentsPage({ project, onNavigateToRequests, initialTab = 'editor' }: EnvironmentsPageProps) {
  const uid = project.uid;
  const [tab, setTab] = useState<Tab>(initialTab);
  const [selection, setSelection] = useState<Selection | null>(null);
  const [nameText, setNameText] = useState('');
  const [rows, setRows] = useState<EnvironmentVariable[]>(() => [emptyRow()]);
  const [newName, setNewName] = useState('');
  const [newScope, setNewScope] = useState<EnvironmentScope>('project');
  const [createShown, setCreateShown] = useState(false);
  const [resolved, setResolved] = useState<ResolvedVariables>(EMPTY_RESOLVED);
  const [saving, setSaving] = useState(false);
  const savingRef = useRef(false);
  const [refreshing, setRefreshing] = useState(false);
  const [pendingDeletion, setPendingDeletion] = useState<PendingDeletion | null>(null);

  const projectEnvironments = useEnvironmentStore((state) => projectEnvironmentsOf(state, uid));
  const globalEnvironments = useEnvironmentStore((state) => state.globalEnvironments);
  const activeProjectId = useEnvironmentStore((state) => activeProjectEnvironmentIdOf(state, uid));
  const activeGlobalId = useEnvironmentStore((state) => state.activeGlobalEnvironmentId);
  const activeProject = useEnvironmentStore((state) => activeProjectEnvironmentOf(state, uid));
  const activeGlobal = useEnvironmentStore(activeGlobalEnvironmentOf);
  const selected = useEnvironmentStore((state) => findRecord(state, selection, uid));

  const refreshResolved = useCallback(() => {
    setRefreshing(true);
    try {
      setResolved(EnvironmentManager.getResolvedVariables(uid));
    } finally {
      setRefreshing(false);
    }
  }, [uid]);

  useEffect(() => {
    let current = true;
    EnvironmentManager.bootstrap(uid).then(
      () => {
        if (!current) return;
        refreshResolved();
        setSelection((chosen) => chosen ?? firstEnvironment(uid));
      },
      () => {
        // The manager has logged it; the page stays empty.
      },
    );
    return () => {
      current = false;
    };
  }, [uid, refreshResolved]);

  // Read once per selected environment: saves and renames leave the table as typed.
  const selectedPresent = selected !== null;
  useEffect(() => {
    const record = findRecord(useEnvironmentStore.getState(), selection, uid);
    setNameText(record?.name ?? '');
    setRows(readTableRows(record?.variables));
  }, [selection?.id, selection?.scope, selectedPresent, uid]);

  const ownerOf = (scope: EnvironmentScope) => (scope === 'project' ? uid : undefined);

  const saveVariables = async () => {
    if (!selected || savingRef.current) return;
    savingRef.current = true;
    setSaving(true);
    try {
      await EnvironmentManager.updateEnvironmentVariables(selected.scope, selected.id, rowsToSave(rows), ownerOf(selected.scope));
      refreshResolved();
      notify.success('Environment variables saved');
    } catch {
      notify.error('Failed to save variables');
    } finally {
      savingRef.current = false;
      setSaving(false);
    }
  };

  const rename = async () => {
    if (!selected) return;
    const name = nameText.trim();
    if (name === '') {
      notify.warning('Name cannot be empty');
      return;
    }
    try {
      await EnvironmentManager.renameEnvironment(selected.scope, selected.id, name, ownerOf(selected.scope));
      refreshResolved();
      notify.success('Environment renamed');
    } catch {
      notify.error('Failed to rename environment');
    }
  };

  const create = async () => {
    const name = newName.trim();
    if (name === '') {
      notify.warning('Environment name is required');
      return;
    }
    try {
      const record = await EnvironmentManager.createEnvironment(newScope, name, ownerOf(newScope));
      setNewName('');
      setCreateShown(false);
      refreshResolved();
      setSelection({ id: record.id, scope: newScope });
      notify.success(`Environment '${name}' created`);
    } catch {
      notify.error('Failed to create environment');
    }
  };

  const toggleActive = async (scope: EnvironmentScope, environment: EnvironmentRecord) => {
    const activeId = scope === 'project' ? activeProjectId : activeGlobalId;
    try {
      await EnvironmentManager.setActiveEnvironment(scope, environment.id === activeId ? null : environment.id, uid);
      refreshResolved();
    } catch {
      // A failed switch changes nothing on the page.
    }
  };

  const confirmDeletion = async () => {
    if (!pendingDeletion) return;
    const { id, scope, name } = pendingDeletion;
    try {
      await EnvironmentManager.deleteEnvironment(scope, id, ownerOf(scope));
      refreshResolved();
      notify.success(`Environment '${name}' deleted`);
      setPendingDeletion(null);
      setSelection(firstEnvironment(uid));
    } catch {
      notify.error('Failed to delete environment');
    }
  };

  const chooseTab = (next: Tab) => {
    setTab(next);
    if (next === 'resolved') refreshResolved();
  };

  return (
    <div className="project-page page-column env-page">
      <ProjectPageHeader
        title="Environments & Variables"
        description="Manage project and global variable sets for"
        projectName={project.name}
        icon={<Database size={20} />}
        onNavigateToRequests={onNavigateToRequests}
        actions={
          <div className="segmented" role="tablist" aria-label="Environment views">
            <button type="button" role="tab" aria-selected={tab === 'editor'} onClick={() => chooseTab('editor')}>
              <Database size={14} aria-hidden="true" />
              Environments Manager
            </button>
            <button type="button" role="tab" aria-selected={tab === 'resolved'} onClick={() => chooseTab('resolved')}>
              <Layers size={14} aria-hidden="true" />
              Resolved Active Context
            </button>
          </div>
        }
      />
      <div className="page-body">
        {tab === 'editor' ? (
          <div className="env-editor-layout">
            <EnvironmentList
              projectEnvironments={projectEnvironments}
              globalEnvironments={globalEnvironments}
              activeProjectId={activeProjectId}
              activeGlobalId={activeGlobalId}
              selection={selected ? selection : null}
              onToggleCreateForm={() => setCreateShown((shown) => !shown)}
              onSelect={setSelection}
              onToggleActive={(scope, environment) => void toggleActive(scope, environment)}
              createForm={
                createShown && (
                  <CreateForm
                    name={newName}
                    scope={newScope}
                    onNameChange={setNewName}
                    onScopeChange={setNewScope}
                    onCancel={() => setCreateShown(false)}
                    onCreate={() => void create()}
                  />
                )
              }
            />
            {selected ? (
              <VariableEditor
                scope={selected.scope}
                name={nameText}
                rows={rows}
                saving={saving}
                onNameChange={setNameText}
                onNameCommit={() => void rename()}
                onEditRow={(index, change) => setRows((current) => editRow(current, index, change))}
                onRemoveRow={(index) => setRows((current) => removeRow(current, index))}
                onDelete={() => setPendingDeletion({ id: selected.id, scope: selected.scope, name: selected.name })}
                onSave={() => void saveVariables()}
              />
            ) : (
              <NoEnvironmentSelected />
            )}
          </div>
        ) : (
          <ResolvedContext
            projectEnvironment={activeProject}
            globalEnvironment={activeGlobal}
            resolved={resolved}
            refreshing={refreshing}
            onRefresh={refreshResolved}
          />
        )}
      </div>
      <DeleteEnvironmentDialog
        name={pendingDeletion?.name ?? null}
        onCancel={() => setPendingDeletion(null)}
        onConfirm={() => void confirmDeletion()}
      />
    </div>
  );
}
