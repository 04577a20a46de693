import { useEffect, useState } from 'react';
import { EnvironmentService } from '../services/EnvironmentService';
import { RequestService } from '../services/request.service';

export interface ProjectStats {
  requests: number;
  folders: number;
  environments: number;
  loading: boolean;
}

const LOADING: ProjectStats = { requests: 0, folders: 0, environments: 0, loading: true };

async function loadStats(projectId: string): Promise<Omit<ProjectStats, 'loading'>> {
  const [requestService, environmentService] = await Promise.all([RequestService.getInstance(), EnvironmentService.getInstance()]);
  const [requests, folders, environments] = await Promise.all([
    requestService.getRequestCount(projectId),
    requestService.getCollections(projectId),
    environmentService.getProjectEnvironments(projectId),
  ]);
  return { requests, folders: folders.length, environments: environments.length };
}

// Loaded once per project; results that arrive after the page was left are dropped.
export function useProjectStats(projectId: string): ProjectStats {
  const [stats, setStats] = useState<ProjectStats>(LOADING);
  useEffect(() => {
    let current = true;
    setStats(LOADING);
    loadStats(projectId).then(
      (loaded) => {
        if (current) setStats({ ...loaded, loading: false });
      },
      (error: unknown) => {
        console.error('Failed to load project stats:', error);
        if (current) setStats({ requests: 0, folders: 0, environments: 0, loading: false });
      },
    );
    return () => {
      current = false;
    };
  }, [projectId]);
  return stats;
}
