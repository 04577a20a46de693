import { useCallback, useEffect, useMemo, useState } from 'react';
import { EnvironmentManager } from '../../services/EnvironmentManager';
import type { ResolvedVariables } from '../../lib/variableSet';
import {
  activeProjectEnvironmentIdOf,
  projectEnvironmentsOf,
  useEnvironmentStore,
} from '../../stores/EnvironmentStore';
import type { EnvironmentsView } from './variableSource';

export interface VariablesContext {
  resolved: ResolvedVariables;
  names: readonly string[];
  view: EnvironmentsView;
  // Bootstraps the project again and recomputes, as after adding a variable.
  refresh: () => Promise<void>;
}

// The project's ResolvedVariables for display, recomputed whenever the environments or their
// selection change in the store.
export function useResolvedVariables(projectId: string): VariablesContext {
  const projectEnvironments = useEnvironmentStore((state) => projectEnvironmentsOf(state, projectId));
  const globalEnvironments = useEnvironmentStore((state) => state.globalEnvironments);
  const activeProjectEnvironmentId = useEnvironmentStore((state) => activeProjectEnvironmentIdOf(state, projectId));
  const activeGlobalEnvironmentId = useEnvironmentStore((state) => state.activeGlobalEnvironmentId);
  const [generation, setGeneration] = useState(0);

  const refresh = useCallback(async () => {
    await EnvironmentManager.bootstrap(projectId);
    setGeneration((value) => value + 1);
  }, [projectId]);

  useEffect(() => {
    let live = true;
    void EnvironmentManager.bootstrap(projectId).then(() => {
      if (live) setGeneration((value) => value + 1);
    });
    return () => {
      live = false;
    };
  }, [projectId]);

  const resolved = useMemo(
    () => EnvironmentManager.getResolvedVariables(projectId),
    [projectId, projectEnvironments, globalEnvironments, activeProjectEnvironmentId, activeGlobalEnvironmentId, generation],
  );
  const names = useMemo(() => [...resolved.keys()], [resolved]);
  const view = useMemo(
    () => ({ projectEnvironments, globalEnvironments, activeProjectEnvironmentId, activeGlobalEnvironmentId }),
    [projectEnvironments, globalEnvironments, activeProjectEnvironmentId, activeGlobalEnvironmentId],
  );
  return { resolved, names, view, refresh };
}
