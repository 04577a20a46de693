interface NamedEnvironment {
  id: string;
  name: string;
}

export interface EnvironmentLabel {
  main: string;
  second: string | null;
  active: boolean;
}

function findById<T extends NamedEnvironment>(list: readonly T[], id: string | null | undefined): T | undefined {
  return id ? list.find((environment) => environment.id === id) : undefined;
}

// An active id that names no loaded environment counts as no active environment.
export function environmentLabel(
  projectEnvironments: readonly NamedEnvironment[],
  activeProjectEnvironmentId: string | null | undefined,
  globalEnvironments: readonly NamedEnvironment[],
  activeGlobalEnvironmentId: string | null | undefined,
): EnvironmentLabel {
  const project = findById(projectEnvironments, activeProjectEnvironmentId);
  const global = findById(globalEnvironments, activeGlobalEnvironmentId);
  if (project) return { main: project.name, second: global ? `+ ${global.name} global` : null, active: true };
  if (global) return { main: global.name, second: null, active: true };
  return { main: 'No environment', second: null, active: false };
}
