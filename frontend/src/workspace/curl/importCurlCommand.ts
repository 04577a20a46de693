import { notify } from '../../lib/notify';
import { RequestManager } from '../../services/RequestManager';
import type { RequestRecord } from '../../stores/RequestStore';
import { parseCurlCommand } from './parseCurlCommand';

// Parses the pasted text and stores it as a new, selected request; failures reach the caller.
export async function importCurlCommand(projectId: string, text: string, folderId: string | null): Promise<RequestRecord> {
  const parsed = parseCurlCommand(text);
  const record = await RequestManager.createRequestFromCurl(projectId, parsed, folderId);
  notify.success('cURL request imported');
  if (parsed.warnings.length > 0) {
    console.warn('cURL import warnings:', parsed.warnings);
    notify.warning('Imported request; some cURL transport options were ignored');
  }
  return record;
}

// A failure raised in the interface carries its own message; one from the host arrives as bare text.
export function importFailureMessage(error: unknown): string {
  if (error instanceof Error && error.message !== '') return error.message;
  return 'The cURL command could not be imported.';
}
