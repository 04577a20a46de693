// @vitest-environment node
import { decodeBase64Slice, decodeBase64ToBlob, DecodeCancelled, sliceStarts, BASE64_SLICE_LENGTH } from './base64Slices';

const bytesOf = async (blob: Blob) => new Uint8Array(await blob.arrayBuffer());

test('the slice length keeps base64 groups whole', () => {
  expect(BASE64_SLICE_LENGTH).toBe(65536);
  expect(BASE64_SLICE_LENGTH % 4).toBe(0);
});

test.each([
  [0, 8, []],
  [7, 8, [0]],
  [8, 8, [0]],
  [9, 8, [0, 8]],
  [24, 8, [0, 8, 16]],
])('a text of %d characters in slices of %d starts at %j', (length, size, starts) => {
  expect(sliceStarts(length, size)).toEqual(starts);
});

test('a slice length that would split groups is refused', () => {
  expect(() => sliceStarts(10, 6)).toThrow();
});

test('one slice decodes to its bytes, and a slice that is not base64 throws', () => {
  expect(Array.from(decodeBase64Slice('AAEC/w=='))).toEqual([0, 1, 2, 255]);
  expect(() => decodeBase64Slice('AA*C')).toThrow();
});

test('slices decoded one by one join into the same bytes as the whole body, with its type', async () => {
  const bytes = Uint8Array.from({ length: 1000 }, (_, index) => (index * 37) % 256);
  const body = Buffer.from(bytes).toString('base64');
  for (const size of [4, 8, 64, 996, BASE64_SLICE_LENGTH]) {
    const blob = await decodeBase64ToBlob(body, 'image/png', new AbortController().signal, size);
    expect(blob.type).toBe('image/png');
    expect(await bytesOf(blob)).toEqual(bytes);
  }
});

test('a body longer than one real slice decodes across the slice boundary', async () => {
  const bytes = Uint8Array.from({ length: 200_000 }, (_, index) => (index * 7 + 3) % 256);
  const blob = await decodeBase64ToBlob(Buffer.from(bytes).toString('base64'), 'video/mp4', new AbortController().signal);
  expect(await bytesOf(blob)).toEqual(bytes);
});

test('a body of several megabytes keeps its bytes in order across the joined pieces', async () => {
  const bytes = Uint8Array.from({ length: 9 * 1024 * 1024 + 5 }, (_, index) => (index * 31 + (index >> 16)) % 256);
  const blob = await decodeBase64ToBlob(Buffer.from(bytes).toString('base64'), 'video/mp4', new AbortController().signal);
  expect(blob.type).toBe('video/mp4');
  expect(Buffer.from(await blob.arrayBuffer()).equals(Buffer.from(bytes))).toBe(true);
});

test('an empty body is an empty block', async () => {
  const blob = await decodeBase64ToBlob('', 'application/pdf', new AbortController().signal);
  expect(blob.size).toBe(0);
});

test('a bad character in a later slice fails the whole decoding', async () => {
  const good = Buffer.from('a sound first slice!').toString('base64');
  const body = `${good.slice(0, 8)}AB$D${good.slice(12)}`;
  await expect(decodeBase64ToBlob(body, 'image/png', new AbortController().signal, 8)).rejects.toThrow();
  await expect(decodeBase64ToBlob(good, 'image/png', new AbortController().signal, 8)).resolves.toBeInstanceOf(Blob);
});

test('an aborted decoding stops with DecodeCancelled', async () => {
  const abort = new AbortController();
  abort.abort();
  await expect(decodeBase64ToBlob('AAAA', 'image/png', abort.signal)).rejects.toBeInstanceOf(DecodeCancelled);
});
