import type { EnvironmentRecord } from '../../stores/EnvironmentStore';
import { baseUrlTarget, lookupVariableSource, type EnvironmentsView } from './variableSource';

export type VariableFormMode = 'add' | 'update';

export interface VariableFormOpening {
  name: string;
  mode: VariableFormMode;
  environment: EnvironmentRecord | null;
  value: string;
}

export function openingForBadge(view: EnvironmentsView, name: string, exists: boolean): VariableFormOpening {
  if (!exists) return { name, mode: 'add', environment: null, value: '' };
  const source = lookupVariableSource(view, name);
  return { name, mode: 'update', environment: source.environment, value: source.value };
}

export function openingForBaseUrl(view: EnvironmentsView): VariableFormOpening {
  return { name: 'baseUrl', mode: 'update', environment: baseUrlTarget(view), value: '' };
}

export function environmentKey(environment: Pick<EnvironmentRecord, 'scope' | 'id'> | null): string {
  return environment ? `${environment.scope}:${environment.id}` : '';
}

export function findEnvironment(view: EnvironmentsView, key: string): EnvironmentRecord | null {
  return [...view.projectEnvironments, ...view.globalEnvironments].find((environment) => environmentKey(environment) === key) ?? null;
}
