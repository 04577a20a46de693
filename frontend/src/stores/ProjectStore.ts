import { create } from 'zustand';

export interface ProjectRecord {
  uid: string;
  name: string;
  description: string;
  iconColor: string;
  lastOpenAt: string | null;
  // Present only on records read back from the database.
  created_at?: string;
}

export type ProjectChanges = Partial<Pick<ProjectRecord, 'name' | 'description' | 'iconColor'>>;

export interface ProjectStoreState {
  projects: readonly ProjectRecord[];
  activeProjectId: string | null;
  // False until the first load of the list has ended, whether it found projects or failed.
  projectsLoaded: boolean;
  setProjects: (list: readonly ProjectRecord[]) => void;
  addProject: (record: ProjectRecord) => void;
  selectProject: (uid: string | null) => void;
  markProjectsLoaded: () => void;
  removeProject: (uid: string) => void;
  updateProject: (uid: string, changes: ProjectChanges) => void;
}

// Absent fields keep their value, matching the COALESCE update in the database.
function definedChanges(changes: ProjectChanges): ProjectChanges {
  return Object.fromEntries(
    Object.entries(changes).filter(([, value]) => value !== undefined),
  ) as ProjectChanges;
}

export const useProjectStore = create<ProjectStoreState>()((set) => ({
  projects: [],
  activeProjectId: null,
  projectsLoaded: false,
  setProjects: (list) =>
    set((state) => ({
      projects: list,
      activeProjectId: list.some((project) => project.uid === state.activeProjectId)
        ? state.activeProjectId
        : null,
    })),
  addProject: (record) => set((state) => ({ projects: [record, ...state.projects] })),
  selectProject: (uid) => set({ activeProjectId: uid }),
  markProjectsLoaded: () => set((state) => (state.projectsLoaded ? state : { projectsLoaded: true })),
  removeProject: (uid) =>
    set((state) => ({
      projects: state.projects.filter((project) => project.uid !== uid),
      activeProjectId: state.activeProjectId === uid ? null : state.activeProjectId,
    })),
  updateProject: (uid, changes) =>
    set((state) => {
      const merged = definedChanges(changes);
      return {
        projects: state.projects.map((project) =>
          project.uid === uid ? { ...project, ...merged } : project,
        ),
      };
    }),
}));

// The open project's record, or null when none is open or it is not in the list.
export function selectActiveProject(state: ProjectStoreState): ProjectRecord | null {
  return state.projects.find((project) => project.uid === state.activeProjectId) ?? null;
}
