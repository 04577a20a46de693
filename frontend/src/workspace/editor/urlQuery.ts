import { newId } from '../../lib/ids';
import type { ParamRow } from './workingCopy';

export interface UrlUpdate {
  url: string;
  params?: ParamRow[];
}

// A text holding "?" moves its query into the parameters: each parsed pair reuses the first unused
// existing row with the same key and value (its id and description), others become new rows.
export function applyUrlText(text: string, current: readonly ParamRow[], requestId: string): UrlUpdate {
  const mark = text.indexOf('?');
  if (mark === -1) return { url: text };
  const pairs = [...new URLSearchParams(text.slice(mark + 1))];
  const used = new Set<string>();
  const params = pairs.map(([key, value]) => {
    const match = current.find((row) => !used.has(row.id) && row.key === key && row.value === value);
    if (match) used.add(match.id);
    return {
      id: match ? match.id : newId(),
      request_id: requestId,
      key,
      value,
      description: match ? (match.description ?? '') : '',
      is_active: 1,
    };
  });
  return { url: text.slice(0, mark), params };
}
