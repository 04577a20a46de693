import { notify } from '../../lib/notify';
import { copyFormatted } from './lineModel';

// Writes the body, pretty-printed when it is JSON; the toast does not wait for the clipboard.
// Returns false when there was nothing to copy.
export function copyResponseBody(body: string): boolean {
  if (body === '') return false;
  void copyFormatted(body, navigator.clipboard).catch((error: unknown) => console.error('Failed to copy response:', error));
  notify.success('Response copied to clipboard');
  return true;
}
