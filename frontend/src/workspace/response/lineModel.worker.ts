/// <reference lib="webworker" />
import { findMatches } from './findMatches';
import { buildRows, formatBody } from './lineRows';
import type { LineModelReply, LineModelRequest } from './lineModelMessages';

// Formats one body off the main thread and keeps the result for the searches that follow.
const scope = self as unknown as DedicatedWorkerGlobalScope;
let text = '';
let pieces: string[] = [];

function reply(message: LineModelReply, transfer: Transferable[] = []): void {
  scope.postMessage(message, transfer);
}

scope.onmessage = (event: MessageEvent<LineModelRequest>) => {
  const request = event.data;
  if (request.type === 'blob') {
    // Encoded here, so that copying a huge text costs the page's thread nothing.
    reply({ type: 'blob', id: request.id, blob: new Blob([text], { type: 'text/plain' }) });
    return;
  }
  if (request.type === 'find') {
    const matches = findMatches(text, request.query);
    reply({ type: 'found', id: request.id, matches }, [matches.buffer]);
    return;
  }
  if (request.type === 'piece') {
    pieces.push(request.text);
    return;
  }
  text = formatBody(pieces.join(''));
  pieces = [];
  const rows = buildRows(text);
  const transfer: Transferable[] = [rows.starts.buffer];
  if (rows.lineNumbers) transfer.push(rows.lineNumbers.buffer);
  reply(
    { type: 'rows', length: rows.length, rowCount: rows.rowCount, starts: rows.starts, lineNumbers: rows.lineNumbers, chunkCount: rows.chunks.length },
    transfer,
  );
  rows.chunks.forEach((chunk, index) => reply({ type: 'chunk', index, text: chunk }));
};
