import { create } from 'zustand';
import { newId } from '../lib/ids';

// One send, successful or not, as the session history keeps it.
export interface HistoryEntry {
  id: string;
  requestName: string;
  method: string;
  url: string;
  // Milliseconds since 1970-01-01 UTC.
  timestamp: number;
  // 0 for a send that failed before a response arrived.
  status: number;
  statusText: string;
  time_ms: number;
  responseBody: string;
  responseHeaders: Readonly<Record<string, string>>;
  isHtml: boolean;
}

export const HISTORY_LIMIT = 200;
// Bodies are never shown from the history; the head is enough and keeps 200 large responses
// from holding gigabytes.
export const HISTORY_BODY_LIMIT_BYTES = 64 * 1024;

const encoder = new TextEncoder();
const decoder = new TextDecoder();

// The longest prefix of the text whose UTF-8 form fits the limit; never splits a character.
export function truncateUtf8(text: string, limitBytes: number): string {
  // A UTF-16 unit needs at most 3 UTF-8 bytes, so short texts skip the encoding.
  if (text.length * 3 <= limitBytes) return text;
  // Every unit takes at least one byte, so the first limitBytes units reach the limit: a large
  // body's tail never needs encoding.
  const longer = text.length > limitBytes;
  const bytes = encoder.encode(longer ? text.slice(0, limitBytes) : text);
  if (!longer && bytes.length <= limitBytes) return text;
  let end = limitBytes;
  // Step back over continuation bytes to the start of the cut character.
  while (end > 0 && (bytes[end] & 0xc0) === 0x80) end -= 1;
  return decoder.decode(bytes.subarray(0, end));
}

export interface ConsoleStoreState {
  // Newest first, at most HISTORY_LIMIT.
  entries: readonly HistoryEntry[];
  push: (entry: Omit<HistoryEntry, 'id'>) => void;
  clear: () => void;
}

export const useConsoleStore = create<ConsoleStoreState>()((set) => ({
  entries: [],
  push: (entry) =>
    set((state) => ({
      entries: [
        { ...entry, id: newId(), responseBody: truncateUtf8(entry.responseBody, HISTORY_BODY_LIMIT_BYTES) },
        ...state.entries.slice(0, HISTORY_LIMIT - 1),
      ],
    })),
  clear: () => set({ entries: [] }),
}));
