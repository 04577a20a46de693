import type { EnvironmentRecord } from '../../stores/EnvironmentStore';
import { baseUrlTarget, lookupVariableSource, withVariableSet, type EnvironmentsView } from './variableSource';

function environment(id: string, scope: 'project' | 'global', variables: unknown): EnvironmentRecord {
  return {
    id,
    scope,
    project_id: scope === 'project' ? 'p' : null,
    name: id,
    variables: typeof variables === 'string' ? variables : JSON.stringify(variables),
  };
}

const row = (key: string, value: string, enabled = 1) => ({ id: `${key}-${value}`, key, value, enabled });

const dev = environment('dev', 'project', [row('host', 'project-off', 0), row('host', 'project-on'), row('onlyProject', 'p')]);
const other = environment('other', 'project', [row('host', 'other')]);
const shared = environment('shared', 'global', [row('host', 'global'), row('token', 'g'), row('off', 'x', 0)]);
const broken = environment('broken', 'project', '{not json');

function view(overrides: Partial<EnvironmentsView> = {}): EnvironmentsView {
  return {
    projectEnvironments: [dev, other],
    globalEnvironments: [shared],
    activeProjectEnvironmentId: 'dev',
    activeGlobalEnvironmentId: 'shared',
    ...overrides,
  };
}

describe('lookupVariableSource', () => {
  it.each<[string, Partial<EnvironmentsView>, string, string | null, string]>([
    ['the first enabled project row wins', {}, 'host', 'dev', 'project-on'],
    ['a global-only name comes from the global set', {}, 'token', 'shared', 'g'],
    ['a disabled global row is not a source', {}, 'off', 'dev', ''],
    ['an unknown name points at the active project environment', {}, 'nope', 'dev', ''],
    ['without an active project environment, the global one', { activeProjectEnvironmentId: null }, 'nope', 'shared', ''],
    ['an active id naming no loaded environment counts as none', { activeProjectEnvironmentId: 'gone' }, 'host', 'shared', 'global'],
    ['nothing active gives no environment', { activeProjectEnvironmentId: null, activeGlobalEnvironmentId: null }, 'host', null, ''],
    ['an unreadable set reads as empty', { projectEnvironments: [broken], activeProjectEnvironmentId: 'broken' }, 'host', 'shared', 'global'],
  ])('%s', (_title, overrides, name, environmentId, value) => {
    const source = lookupVariableSource(view(overrides), name);
    expect(source.environment?.id ?? null).toBe(environmentId);
    expect(source.value).toBe(value);
  });

  it('chooses the project environment for "Set baseUrl"', () => {
    expect(baseUrlTarget(view())?.id).toBe('dev');
    expect(baseUrlTarget(view({ activeProjectEnvironmentId: null }))?.id).toBe('dev');
    expect(baseUrlTarget(view({ projectEnvironments: [], activeProjectEnvironmentId: null }))).toBeNull();
  });
});

describe('withVariableSet', () => {
  it('drops every row of the name, disabled or not, and appends the new one enabled, value untrimmed', () => {
    const next = withVariableSet(dev.variables, 'host', ' v ');
    expect(next.map(({ key, value, enabled }) => [key, value, enabled])).toEqual([
      ['onlyProject', 'p', 1],
      ['host', ' v ', 1],
    ]);
    expect(next[1]!.id).toMatch(/^[0-9a-f-]{36}$/);
  });

  it('starts from an empty list when the stored set is unreadable', () => {
    expect(withVariableSet('{', 'a', '1').map((variable) => variable.key)).toEqual(['a']);
  });
});
