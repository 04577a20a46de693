import { create } from 'zustand';

export type EnvironmentScope = 'project' | 'global';

export interface EnvironmentRecord {
  id: string;
  // The owning project's uid; null for a global environment.
  project_id: string | null;
  name: string;
  // The variable set as JSON text.
  variables: string;
  created_at?: string;
  scope: EnvironmentScope;
}

export interface EnvironmentStoreState {
  projectEnvironmentsByProject: Readonly<Record<string, readonly EnvironmentRecord[]>>;
  globalEnvironments: readonly EnvironmentRecord[];
  activeProjectEnvironmentIdByProject: Readonly<Record<string, string | null>>;
  activeGlobalEnvironmentId: string | null;
  setProjectEnvironments: (projectId: string, list: readonly EnvironmentRecord[]) => void;
  setGlobalEnvironments: (list: readonly EnvironmentRecord[]) => void;
  setActiveProjectEnvironment: (projectId: string, id: string | null) => void;
  setActiveGlobalEnvironment: (id: string | null) => void;
}

// Shared so that a selector reading a missing entry keeps returning the same object.
export const EMPTY_ENVIRONMENTS: readonly EnvironmentRecord[] = Object.freeze([]);

export const useEnvironmentStore = create<EnvironmentStoreState>()((set) => ({
  projectEnvironmentsByProject: {},
  globalEnvironments: EMPTY_ENVIRONMENTS,
  activeProjectEnvironmentIdByProject: {},
  activeGlobalEnvironmentId: null,
  setProjectEnvironments: (projectId, list) =>
    set((state) => ({
      projectEnvironmentsByProject: { ...state.projectEnvironmentsByProject, [projectId]: list },
    })),
  setGlobalEnvironments: (list) => set({ globalEnvironments: list }),
  setActiveProjectEnvironment: (projectId, id) =>
    set((state) => ({
      activeProjectEnvironmentIdByProject: {
        ...state.activeProjectEnvironmentIdByProject,
        [projectId]: id,
      },
    })),
  setActiveGlobalEnvironment: (id) => set({ activeGlobalEnvironmentId: id }),
}));

export function projectEnvironmentsOf(
  state: EnvironmentStoreState,
  projectId: string | null | undefined,
): readonly EnvironmentRecord[] {
  if (!projectId) return EMPTY_ENVIRONMENTS;
  return state.projectEnvironmentsByProject[projectId] ?? EMPTY_ENVIRONMENTS;
}

export function activeProjectEnvironmentIdOf(
  state: EnvironmentStoreState,
  projectId: string | null | undefined,
): string | null {
  if (!projectId) return null;
  return state.activeProjectEnvironmentIdByProject[projectId] ?? null;
}

// An active id naming an environment that is not loaded counts as no active environment.
export function activeProjectEnvironmentOf(
  state: EnvironmentStoreState,
  projectId: string | null | undefined,
): EnvironmentRecord | null {
  const id = activeProjectEnvironmentIdOf(state, projectId);
  return projectEnvironmentsOf(state, projectId).find((environment) => environment.id === id) ?? null;
}

export function activeGlobalEnvironmentOf(state: EnvironmentStoreState): EnvironmentRecord | null {
  const id = state.activeGlobalEnvironmentId;
  return state.globalEnvironments.find((environment) => environment.id === id) ?? null;
}
