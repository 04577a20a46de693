import { newId } from '../../lib/ids';
import { readVariableSet, type EnvironmentVariable } from '../../lib/variableSet';
import type { EnvironmentRecord } from '../../stores/EnvironmentStore';

export interface EnvironmentsView {
  projectEnvironments: readonly EnvironmentRecord[];
  globalEnvironments: readonly EnvironmentRecord[];
  activeProjectEnvironmentId: string | null;
  activeGlobalEnvironmentId: string | null;
}

export interface VariableSource {
  environment: EnvironmentRecord | null;
  value: string;
}

function activeOf(list: readonly EnvironmentRecord[], id: string | null): EnvironmentRecord | null {
  return list.find((environment) => environment.id === id) ?? null;
}

function enabledValue(environment: EnvironmentRecord | null, name: string): string | null {
  if (!environment) return null;
  const found = readVariableSet(environment.variables).find((variable) => variable.key === name && variable.enabled === 1);
  return found ? found.value : null;
}

// Where a variable's value comes from: the active project set, then the active global set; a name
// found in neither points at the active project environment, else the active global one.
export function lookupVariableSource(view: EnvironmentsView, name: string): VariableSource {
  const project = activeOf(view.projectEnvironments, view.activeProjectEnvironmentId);
  const global = activeOf(view.globalEnvironments, view.activeGlobalEnvironmentId);
  for (const environment of [project, global]) {
    const value = enabledValue(environment, name);
    if (value !== null) return { environment, value };
  }
  return { environment: project ?? global, value: '' };
}

// The environment "Set baseUrl" opens on: the active project environment, else the project's first.
export function baseUrlTarget(view: EnvironmentsView): EnvironmentRecord | null {
  return activeOf(view.projectEnvironments, view.activeProjectEnvironmentId) ?? view.projectEnvironments[0] ?? null;
}

// Every other row in order, then the name with its value as a fresh enabled row at the end.
export function withVariableSet(variablesJson: string, name: string, value: string): EnvironmentVariable[] {
  const kept = readVariableSet(variablesJson).filter((variable) => variable.key !== name);
  return [...kept, { id: newId(), key: name, value, enabled: 1 }];
}
