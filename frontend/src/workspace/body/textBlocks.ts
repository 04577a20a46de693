// The JSON editor's highlighting layer holds the text as blocks of whole lines, so an edit re-renders
// only the blocks it touched. Every block but the last ends with "\n"; joined they give the text.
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

export function splitBlocks(text: string): TextBlock[] {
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
  if (start < text.length || blocks.length === 0 || text.endsWith('\n')) blocks.push(block(text.slice(start)));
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
  const middleBlocks = middle === '' ? [] : splitBlocks(middle);
  const result = [...blocks.slice(0, head), ...middleBlocks, ...blocks.slice(tail)];
  return result.length === 0 ? [block('')] : result;
}

export function joinBlocks(blocks: readonly TextBlock[]): string {
  return blocks.map((entry) => entry.text).join('');
}
