// The JSON editor holds the text as blocks of whole lines, so an edit redraws only the blocks it
// touched. Every block but the last ends with "\n", the last never does; joined they give the text.
export interface TextBlock {
  id: number;
  text: string;
}

const BLOCK_LINES = 40;
const BLOCK_CHARS = 2000;

let lastId = 0;

function block(text: string): TextBlock {
  lastId += 1;
  return { id: lastId, text };
}

// `atEnd`: the text runs to the end of the document, so a final line break opens an empty last line.
export function splitBlocks(text: string, atEnd = true): TextBlock[] {
  const blocks: TextBlock[] = [];
  let start = 0;
  let lines = 0;
  let index = 0;
  while (index < text.length) {
    const newline = text.indexOf('\n', index);
    const lineEnd = newline === -1 ? text.length : newline + 1;
    lines += 1;
    index = lineEnd;
    if (lines >= BLOCK_LINES || index - start >= BLOCK_CHARS) {
      blocks.push(block(text.slice(start, index)));
      start = index;
      lines = 0;
    }
  }
  if (start < text.length) blocks.push(block(text.slice(start)));
  if (atEnd && (blocks.length === 0 || text.endsWith('\n'))) blocks.push(block(''));
  return blocks;
}

// Keeps the unchanged blocks at both ends (same objects) and re-splits only the changed middle.
export function updateBlocks(blocks: readonly TextBlock[], oldText: string, newText: string): TextBlock[] {
  if (oldText === newText) return blocks as TextBlock[];
  let head = 0;
  let prefixEnd = 0;
  while (head < blocks.length) {
    const current = blocks[head]!.text;
    if (!current.endsWith('\n') || !newText.startsWith(current, prefixEnd)) break;
    prefixEnd += current.length;
    head += 1;
  }
  const delta = newText.length - oldText.length;
  let tail = blocks.length;
  let oldSuffixStart = oldText.length;
  while (tail > head) {
    const current = blocks[tail - 1]!.text;
    const oldStart = oldSuffixStart - current.length;
    const newStart = oldStart + delta;
    if (newStart < prefixEnd || !newText.startsWith(current, newStart)) break;
    if (newStart > 0 && newText[newStart - 1] !== '\n') break;
    oldSuffixStart = oldStart;
    tail -= 1;
  }
  const middle = newText.slice(prefixEnd, oldSuffixStart + delta);
  return assemble(blocks.slice(0, head), middle, blocks.slice(tail));
}

function assemble(head: readonly TextBlock[], middle: string, tail: readonly TextBlock[]): TextBlock[] {
  const atEnd = tail.length === 0;
  const middleBlocks = middle === '' && !atEnd ? [] : splitBlocks(middle, atEnd);
  if (atEnd && middle === '' && head.length > 0 && !head[head.length - 1]!.text.endsWith('\n')) middleBlocks.length = 0;
  return [...head, ...middleBlocks, ...tail];
}

// Offsets at which each block starts.
export function blockStarts(blocks: readonly TextBlock[]): number[] {
  const starts = new Array<number>(blocks.length);
  let offset = 0;
  for (let index = 0; index < blocks.length; index += 1) {
    starts[index] = offset;
    offset += blocks[index]!.text.length;
  }
  return starts;
}

function blockAt(starts: readonly number[], offset: number): number {
  let low = 0;
  let high = starts.length - 1;
  while (low < high) {
    const middle = (low + high + 1) >> 1;
    if (starts[middle]! <= offset) low = middle;
    else high = middle - 1;
  }
  return low;
}

// An edit whose place is known: only the blocks holding [from, to) are re-split, no diffing.
export function replaceInBlocks(
  blocks: readonly TextBlock[],
  starts: readonly number[],
  from: number,
  to: number,
  insert: string,
): TextBlock[] {
  const first = blockAt(starts, from);
  let last = to > from ? blockAt(starts, to - 1) : first;
  const headText = blocks[first]!.text.slice(0, from - starts[first]!);
  let middle = headText + insert + blocks[last]!.text.slice(to - starts[last]!);
  // A removed line break joins the next block in.
  while (last < blocks.length - 1 && !middle.endsWith('\n')) {
    last += 1;
    middle += blocks[last]!.text;
  }
  return assemble(blocks.slice(0, first), middle, blocks.slice(last + 1));
}

export function joinBlocks(blocks: readonly TextBlock[]): string {
  return blocks.map((entry) => entry.text).join('');
}
