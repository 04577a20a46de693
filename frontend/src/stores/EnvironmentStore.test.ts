import { act, renderHook } from '@testing-library/react';
import {
  activeGlobalEnvironmentOf,
  activeProjectEnvironmentOf,
  EMPTY_ENVIRONMENTS,
  projectEnvironmentsOf,
  useEnvironmentStore,
  type EnvironmentRecord,
} from './EnvironmentStore';

function environment(id: string, projectId: string | null): EnvironmentRecord {
  return { id, project_id: projectId, name: id, variables: '[]', scope: projectId ? 'project' : 'global' };
}

const initial = useEnvironmentStore.getState();

beforeEach(() => {
  useEnvironmentStore.setState(initial, true);
});

describe('EnvironmentStore', () => {
  it('reads a missing project entry as the one shared empty list', () => {
    const state = useEnvironmentStore.getState();
    expect(projectEnvironmentsOf(state, 'p1')).toBe(EMPTY_ENVIRONMENTS);
    expect(projectEnvironmentsOf(state, null)).toBe(EMPTY_ENVIRONMENTS);
    expect(Object.isFrozen(EMPTY_ENVIRONMENTS)).toBe(true);
  });

  it('lets a view select a missing entry without re-rendering on unrelated changes', () => {
    const { result } = renderHook(() => useEnvironmentStore((state) => projectEnvironmentsOf(state, 'absent')));
    const first = result.current;
    act(() => {
      useEnvironmentStore.getState().setGlobalEnvironments([environment('g1', null)]);
      useEnvironmentStore.getState().setProjectEnvironments('other', [environment('e1', 'other')]);
    });
    expect(result.current).toBe(first);
    expect(first).toBe(EMPTY_ENVIRONMENTS);
  });

  it('rebuilds only the entry that changed', () => {
    const { setProjectEnvironments, setActiveProjectEnvironment } = useEnvironmentStore.getState();
    const listOfA = [environment('e1', 'a')];
    setProjectEnvironments('a', listOfA);
    setActiveProjectEnvironment('a', 'e1');
    const before = useEnvironmentStore.getState();
    setProjectEnvironments('b', [environment('e2', 'b')]);
    setActiveProjectEnvironment('b', 'e2');
    const after = useEnvironmentStore.getState();
    expect(after.projectEnvironmentsByProject).not.toBe(before.projectEnvironmentsByProject);
    expect(projectEnvironmentsOf(after, 'a')).toBe(listOfA);
    expect(after.globalEnvironments).toBe(before.globalEnvironments);
    expect(before.projectEnvironmentsByProject.b).toBeUndefined();
    expect(after.activeProjectEnvironmentIdByProject).toEqual({ a: 'e1', b: 'e2' });
  });

  it('treats an active id that names no loaded environment as none', () => {
    const store = useEnvironmentStore.getState();
    store.setProjectEnvironments('a', [environment('e1', 'a')]);
    store.setActiveProjectEnvironment('a', 'gone');
    store.setGlobalEnvironments([environment('g1', null)]);
    store.setActiveGlobalEnvironment('g1');
    const state = useEnvironmentStore.getState();
    expect(activeProjectEnvironmentOf(state, 'a')).toBeNull();
    expect(activeGlobalEnvironmentOf(state)?.id).toBe('g1');
  });
});
