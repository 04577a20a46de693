import { notify } from '../../lib/notify';
import { EnvironmentManager } from '../../services/EnvironmentManager';
import { RequestManager } from '../../services/RequestManager';
import { useRequestStore } from '../../stores/RequestStore';
import { assembleRequest, type SendSnapshot } from '../send/assembleRequest';
import { buildCurlCommand } from './buildCurlCommand';

// The command for the request as a send would send it now, with the active environments.
export async function copyAsCurl(projectId: string, snapshot: SendSnapshot): Promise<void> {
  try {
    await EnvironmentManager.forceRefreshForProject(projectId);
    const outgoing = assembleRequest(snapshot, EnvironmentManager.getResolvedVariables(projectId));
    await navigator.clipboard.writeText(buildCurlCommand(outgoing));
    notify.success('cURL command copied to clipboard');
  } catch (error) {
    console.error('Failed to copy as cURL:', error);
    notify.error('Failed to copy cURL command');
  }
}

// From the sidebar: the request's details may not be loaded yet; its unsaved edits are in the store.
export async function copyStoredRequestAsCurl(projectId: string, requestId: string): Promise<void> {
  await RequestManager.loadRequestDetails(projectId, requestId);
  const state = useRequestStore.getState();
  const record = state.requestsByProject[projectId]?.find((candidate) => candidate.id === requestId);
  if (!record || state.requestDetailStatus[requestId] !== 'loaded') {
    notify.error('Failed to copy cURL command');
    return;
  }
  await copyAsCurl(projectId, record);
}
