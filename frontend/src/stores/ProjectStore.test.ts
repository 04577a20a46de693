import { selectActiveProject, useProjectStore, type ProjectRecord } from './ProjectStore';

function project(uid: string, name = uid): ProjectRecord {
  return { uid, name, description: 'd', iconColor: '#112233', lastOpenAt: null };
}

const initial = useProjectStore.getState();

beforeEach(() => {
  useProjectStore.setState(initial, true);
});

describe('ProjectStore', () => {
  it('setProjects keeps the open project only when it is still listed', () => {
    const { setProjects, selectProject } = useProjectStore.getState();
    setProjects([project('a'), project('b')]);
    selectProject('b');
    setProjects([project('b'), project('c')]);
    expect(useProjectStore.getState().activeProjectId).toBe('b');
    setProjects([project('c')]);
    expect(useProjectStore.getState().activeProjectId).toBeNull();
  });

  it('addProject puts the record in front without touching the old list', () => {
    const { setProjects, addProject } = useProjectStore.getState();
    const before = [project('a')];
    setProjects(before);
    addProject(project('new'));
    expect(useProjectStore.getState().projects.map((p) => p.uid)).toEqual(['new', 'a']);
    expect(before.map((p) => p.uid)).toEqual(['a']);
  });

  it('removeProject closes the open project only when it is the one removed', () => {
    const { setProjects, selectProject, removeProject } = useProjectStore.getState();
    setProjects([project('a'), project('b'), project('c')]);
    selectProject('a');
    removeProject('b');
    expect(useProjectStore.getState().activeProjectId).toBe('a');
    removeProject('a');
    expect(useProjectStore.getState()).toMatchObject({ activeProjectId: null });
    expect(useProjectStore.getState().projects.map((p) => p.uid)).toEqual(['c']);
  });

  it('updateProject replaces only the changed record and ignores absent fields', () => {
    const { setProjects, updateProject } = useProjectStore.getState();
    setProjects([project('a'), project('b')]);
    const [a, b] = useProjectStore.getState().projects;
    updateProject('a', { name: 'renamed', description: undefined, iconColor: '' });
    const [a2, b2] = useProjectStore.getState().projects;
    expect(a2).toEqual({ ...a, name: 'renamed', iconColor: '' });
    expect(a).toEqual(project('a'));
    expect(b2).toBe(b);
  });

  it('selectActiveProject finds the open record, or null when its id is not listed', () => {
    const { setProjects, selectProject } = useProjectStore.getState();
    setProjects([project('a')]);
    selectProject('a');
    expect(selectActiveProject(useProjectStore.getState())?.uid).toBe('a');
    selectProject('missing');
    expect(selectActiveProject(useProjectStore.getState())).toBeNull();
  });
});
