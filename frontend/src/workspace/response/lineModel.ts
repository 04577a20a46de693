import { afterPaint } from '../../lib/afterPaint';
import { findMatches } from './findMatches';
import { buildRows, formatBody, wholeText, type LineRows } from './lineRows';
import type { LineModelReply, LineModelRequest } from './lineModelMessages';
import { sendInPieces } from './bodyPieces';

// Bodies up to this size are formatted on the main thread; it takes a few milliseconds.
export const MAIN_THREAD_CHARS = 200_000;

// The formatted rows of one body, and searches over them.
export interface LineModel {
  readonly body: string;
  readonly rows: Promise<LineRows>;
  // The rows once they are there, so that a viewer needs no extra render for them.
  readonly ready: LineRows | null;
  find(query: string): Promise<Uint32Array>;
  // The formatted text as a blob, for the clipboard.
  blob(): Promise<Blob>;
}

interface Entry extends LineModel {
  ready: LineRows | null;
  refs: number;
  dispose(): void;
}

function mainThreadEntry(body: string): Entry {
  const rows = buildRows(formatBody(body));
  const text = wholeText(rows);
  return {
    body,
    rows: Promise.resolve(rows),
    ready: rows,
    find: (query) => Promise.resolve(findMatches(text, query)),
    blob: () => Promise.resolve(new Blob([text], { type: 'text/plain' })),
    refs: 0,
    dispose: () => undefined,
  };
}

function startWorker(): Worker {
  return new Worker(new URL('./lineModel.worker.ts', import.meta.url), { type: 'module' });
}

// Starting a worker takes a while (its script is fetched and compiled, behind whatever the page
// is loading at the time, such as the send that brought the body), so one waits ready in advance.
let spare: Worker | null = null;

function takeWorker(): Worker {
  const worker = spare ?? startWorker();
  spare = startWorker();
  return worker;
}

export function prepareLineModelWorker(): void {
  if (spare === null && typeof Worker !== 'undefined') spare = startWorker();
}

function workerEntry(body: string): Entry {
  const worker = takeWorker();
  const searches = new Map<number, (matches: Uint32Array) => void>();
  const blobs = new Map<number, (blob: Blob) => void>();
  let nextSearch = 1;
  let pending: Omit<LineRows, 'chunks'> & { chunks: string[]; chunkCount: number } | null = null;
  let received = 0;
  // Where the worker cannot run, the body is formatted here after all: slower, but shown.
  let local: Entry | null = null;
  const rows = new Promise<LineRows>((resolve) => {
    worker.onerror = (event) => {
      console.error('Failed to format in a worker, formatting on the page:', event.message);
      worker.terminate();
      local = mainThreadEntry(body);
      resolve(local.rows);
    };
    worker.onmessage = (event: MessageEvent<LineModelReply>) => {
      const message = event.data;
      if (message.type === 'found') {
        searches.get(message.id)?.(message.matches);
        searches.delete(message.id);
      } else if (message.type === 'blob') {
        blobs.get(message.id)?.(message.blob);
        blobs.delete(message.id);
      } else if (message.type === 'rows') {
        pending = { ...message, chunks: new Array<string>(message.chunkCount) };
        received = 0;
      } else if (pending) {
        pending.chunks[message.index] = message.text;
        received++;
        if (received === pending.chunkCount) {
          const { chunkCount: _count, ...done } = pending;
          resolve(done);
        }
      }
    };
  });
  // The preview is drawn by the render that asked for this entry: the copies to the worker wait
  // until it is on screen. Every later request waits for the body to be over, so a search never
  // meets a half body.
  const bodySent = afterPaint().then(() => sendInPieces(worker, body));
  const request = (message: LineModelRequest) => void bodySent.then(() => worker.postMessage(message));
  request({ type: 'format' });
  const entry: Entry = {
    body,
    rows,
    ready: null,
    refs: 0,
    find: (query) =>
      local
        ? local.find(query)
        : new Promise((resolve) => {
            const id = nextSearch++;
            searches.set(id, resolve);
            request({ type: 'find', id, query });
          }),
    // Asked after the rows are there, so the worker holds the formatted text by then.
    blob: () =>
      rows.then(() =>
        local
          ? local.blob()
          : new Promise<Blob>((resolve) => {
              const id = nextSearch++;
              blobs.set(id, resolve);
              request({ type: 'blob', id });
            }),
      ),
    dispose: () => worker.terminate(),
  };
  void rows.then((done) => {
    entry.ready = done;
  });
  return entry;
}

function createEntry(body: string): Entry {
  return body.length <= MAIN_THREAD_CHARS || typeof Worker === 'undefined' ? mainThreadEntry(body) : workerEntry(body);
}

// One entry per body in use; the last released one stays until another body is shown, so that
// copy can reuse its result.
const entries: Entry[] = [];
let kept: Entry | null = null;

function entryFor(body: string): Entry {
  const found = entries.find((entry) => entry.body === body);
  if (found) return found;
  const entry = createEntry(body);
  entries.push(entry);
  return entry;
}

function drop(entry: Entry): void {
  entries.splice(entries.indexOf(entry), 1);
  entry.dispose();
}

export function lineModelFor(body: string): LineModel {
  return entryFor(body);
}

// Keeps the model's worker alive until the returned function is called.
export function holdLineModel(model: LineModel): () => void {
  const entry = entries.find((candidate) => candidate === model) ?? entryFor(model.body);
  // The kept result of another body is of no use any more once a new one is on show.
  if (kept && kept !== entry && kept.refs === 0) {
    drop(kept);
    kept = null;
  }
  entry.refs++;
  return () => {
    entry.refs--;
    if (entry.refs > 0) return;
    if (kept && kept !== entry && kept.refs === 0) drop(kept);
    kept = entry;
  };
}

// The body as copy writes it: pretty-printed when it is JSON, reusing a viewer's work when there
// is one, and for large bodies encoded off the page's thread.
export async function copyFormatted(body: string, clipboard: Clipboard): Promise<void> {
  if (body.length <= MAIN_THREAD_CHARS) {
    await clipboard.writeText(formatBody(body));
    return;
  }
  const model = lineModelFor(body);
  const release = holdLineModel(model);
  try {
    if (typeof ClipboardItem !== 'undefined') {
      try {
        await clipboard.write([new ClipboardItem({ 'text/plain': model.blob() })]);
        return;
      } catch (error) {
        console.error('Failed to copy response as a blob, copying its text:', error);
      }
    }
    await clipboard.writeText(wholeText(await model.rows));
  } finally {
    release();
  }
}
