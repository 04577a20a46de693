import { reindentJson, reindentJsonHead } from './reindentJson';

// The text of a LineViewer split into drawn rows. Lines longer than MAX_ROW_CHARS are drawn as
// several rows sharing one number, so that no single row asks the browser to lay out megabytes.
export const MAX_ROW_CHARS = 10_000;
// Transferred texts are cut into pieces of this many characters so that no single message
// makes the receiving thread copy hundreds of megabytes at once.
export const CHUNK_CHARS = 1 << 22;

export interface LineRows {
  chunks: readonly string[];
  length: number;
  rowCount: number;
  // Offset of each row's first character, plus one entry past the end (length + 1).
  starts: Uint32Array;
  // Line number of each row; null when every row is a line of its own (row + 1).
  lineNumbers: Uint32Array | null;
}

// A body that is JSON is printed again with 2-space indentation, every token as received; any
// other body as is.
export function formatBody(body: string): string {
  if (body === '') return body;
  let value: unknown;
  try {
    value = JSON.parse(body);
  } catch {
    return body;
  }
  // A compact body that the engine prints back unchanged loses no token to its much quicker
  // printer; anything else (blanks, long integers, escapes, key order) is re-indented as text.
  if (JSON.stringify(value) === body) return JSON.stringify(value, null, 2);
  return reindentJson(body) ?? body;
}

// The first lines of formatBody(body), found without formatting the whole body: drawn while a
// large body is being formatted. A head of JSON that turns out broken further on is replaced
// by the body as is once formatting ends.
export function formattedHead(body: string, lines: number): string {
  const head = body === '' ? '' : reindentJsonHead(body, lines);
  if (head !== null) return head;
  let end = -1;
  for (let line = 0; line < lines; line++) {
    end = body.indexOf('\n', end + 1);
    if (end === -1) return body.slice(0, lines * MAX_ROW_CHARS);
  }
  return body.slice(0, Math.min(end, lines * MAX_ROW_CHARS));
}

class GrowingArray {
  data = new Uint32Array(1024);
  size = 0;
  push(value: number): void {
    if (this.size === this.data.length) {
      const next = new Uint32Array(this.data.length * 2);
      next.set(this.data);
      this.data = next;
    }
    this.data[this.size++] = value;
  }
  result(): Uint32Array {
    return this.data.slice(0, this.size);
  }
}

export function splitChunks(text: string): string[] {
  if (text.length <= CHUNK_CHARS) return [text];
  const chunks: string[] = [];
  for (let at = 0; at < text.length; at += CHUNK_CHARS) chunks.push(text.slice(at, at + CHUNK_CHARS));
  return chunks;
}

export function buildRows(text: string): LineRows {
  const starts = new GrowingArray();
  let numbers: GrowingArray | null = null;
  let line = 1;
  let at = 0;
  for (;;) {
    const feed = text.indexOf('\n', at);
    const end = feed === -1 ? text.length : feed;
    for (let piece = at; ; piece += MAX_ROW_CHARS) {
      if (piece > at && numbers === null) {
        // The first continuation row: from here on numbers are kept explicitly.
        numbers = new GrowingArray();
        for (let row = 0; row < starts.size; row++) numbers.push(row + 1);
      }
      starts.push(piece);
      numbers?.push(line);
      if (piece + MAX_ROW_CHARS >= end) break;
    }
    if (feed === -1) break;
    at = feed + 1;
    line++;
  }
  starts.push(text.length + 1);
  const rowCount = starts.size - 1;
  return { chunks: splitChunks(text), length: text.length, rowCount, starts: starts.result(), lineNumbers: numbers?.result() ?? null };
}

export function lineNumberOf(rows: LineRows, row: number): number {
  return rows.lineNumbers ? rows.lineNumbers[row] : row + 1;
}

export function lineCountOf(rows: LineRows): number {
  return rows.rowCount === 0 ? 0 : lineNumberOf(rows, rows.rowCount - 1);
}

export function textSlice(rows: LineRows, from: number, to: number): string {
  if (rows.chunks.length === 1) return rows.chunks[0].slice(from, to);
  let out = '';
  for (let chunk = Math.floor(from / CHUNK_CHARS); chunk * CHUNK_CHARS < to; chunk++) {
    const base = chunk * CHUNK_CHARS;
    out += rows.chunks[chunk].slice(Math.max(0, from - base), to - base);
  }
  return out;
}

// [from, to) of a row in the whole text, without its line feed.
export function rowRange(rows: LineRows, row: number): [number, number] {
  const from = rows.starts[row];
  const next = rows.starts[row + 1];
  const continued = rows.lineNumbers !== null && row + 1 < rows.rowCount && rows.lineNumbers[row + 1] === rows.lineNumbers[row];
  return [from, continued ? next : next - 1];
}

export function rowText(rows: LineRows, row: number): string {
  const [from, to] = rowRange(rows, row);
  return textSlice(rows, from, to);
}

// The row holding the character at offset.
export function rowAt(rows: LineRows, offset: number): number {
  let low = 0;
  let high = rows.rowCount - 1;
  while (low < high) {
    const middle = (low + high + 1) >> 1;
    if (rows.starts[middle] <= offset) low = middle;
    else high = middle - 1;
  }
  return low;
}

export function wholeText(rows: LineRows): string {
  return rows.chunks.length === 1 ? rows.chunks[0] : rows.chunks.join('');
}
