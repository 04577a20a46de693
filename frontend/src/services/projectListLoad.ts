import { RequestManager } from './RequestManager';
import { useRequestStore } from '../stores/RequestStore';

// A project's folders and requests are read once per run; later visits use the store.
export function loadProjectListOnce(projectId: string): void {
  if (useRequestStore.getState().projectLoadStatus[projectId] === undefined) void RequestManager.loadProjectList(projectId);
}
