// A multiple of 4, so that no slice splits a group of base64 characters.
export const BASE64_SLICE_LENGTH = 65536;

// Decoding a large body in one go would hold the page for seconds; it runs slice by slice and hands
// the thread back whenever a slice of time is used up.
const BUSY_BUDGET_MS = 12;

// Joining all slices at the end would copy the whole body in one long task; pieces of this many
// bytes are joined as they fill, and the final block only refers to them.
const PIECE_BYTES = 4 * 1024 * 1024;

// The bytes of one slice; throws when the slice is not base64.
export function decodeBase64Slice(slice: string): Uint8Array<ArrayBuffer> {
  const binary = atob(slice);
  const bytes = new Uint8Array(binary.length);
  for (let index = 0; index < binary.length; index += 1) bytes[index] = binary.charCodeAt(index);
  return bytes;
}

// Start offsets of the slices of a text of this length.
export function sliceStarts(length: number, sliceLength: number = BASE64_SLICE_LENGTH): number[] {
  if (sliceLength <= 0 || sliceLength % 4 !== 0) throw new Error('slice length must be a positive multiple of 4');
  const starts: number[] = [];
  for (let start = 0; start < length; start += sliceLength) starts.push(start);
  return starts;
}

function nextTurn(): Promise<void> {
  return new Promise((resume) => setTimeout(resume, 0));
}

export class DecodeCancelled extends Error {
  constructor() {
    super('decoding cancelled');
  }
}

// One block of the given type from a base64 body; rejects on the first slice that does not decode,
// or with DecodeCancelled once the signal aborts.
export async function decodeBase64ToBlob(
  body: string,
  mimeType: string,
  signal: AbortSignal,
  sliceLength: number = BASE64_SLICE_LENGTH,
): Promise<Blob> {
  const pieces: Blob[] = [];
  let slices: Uint8Array<ArrayBuffer>[] = [];
  let sliceBytes = 0;
  let turnStarted = performance.now();
  for (const start of sliceStarts(body.length, sliceLength)) {
    if (performance.now() - turnStarted > BUSY_BUDGET_MS) {
      await nextTurn();
      turnStarted = performance.now();
    }
    if (signal.aborted) throw new DecodeCancelled();
    const bytes = decodeBase64Slice(body.slice(start, start + sliceLength));
    slices.push(bytes);
    sliceBytes += bytes.length;
    if (sliceBytes >= PIECE_BYTES) {
      pieces.push(new Blob(slices));
      slices = [];
      sliceBytes = 0;
    }
  }
  pieces.push(new Blob(slices));
  return new Blob(pieces, { type: mimeType });
}
