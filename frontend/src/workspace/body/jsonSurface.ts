import { applyTextEdit, jsonKeyEdit, type TextEdit } from './jsonKeys';
import { tokenize } from './jsonTokens';
import { replaceInBlocks, splitBlocks, updateBlocks, type TextBlock } from './textBlocks';

// The JSON editor's editing surface: an editable element holding one element per block of whole
// lines. Every input is turned into an edit of the text, and only the blocks an edit touched are
// drawn again, so the cost of a keystroke does not grow with the body. Blocks are coloured when
// they come into view; a block longer than LONG_BLOCK stays plain.
const LONG_BLOCK = 20_000;
const HISTORY_LIMIT = 300;
const MERGE_MS = 800;

interface Snapshot {
  text: string;
  start: number;
  end: number;
}

function escapeHtml(text: string): string {
  return text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
}

function highlightedHtml(text: string): string {
  let html = '';
  let last = 0;
  for (const token of tokenize(text)) {
    html += escapeHtml(text.slice(last, token.from));
    html += `<span class="json-${token.kind}">${escapeHtml(text.slice(token.from, token.to))}</span>`;
    last = token.to;
  }
  return html + escapeHtml(text.slice(last));
}

// The block's text without its closing line break, which the element boundary stands for.
function contentOf(block: TextBlock): string {
  return block.text.endsWith('\n') ? block.text.slice(0, -1) : block.text;
}

export class JsonSurface {
  private text: string;
  private blocks: TextBlock[];
  private starts: number[] = [];
  private readonly elements = new Map<number, HTMLElement>();
  private readonly coloured = new Set<number>();
  private undoStack: Snapshot[] = [];
  private redoStack: Snapshot[] = [];
  private lastEditAt = 0;
  private lastEditEnd = -1;
  private frame = 0;
  private readonly cleanup: Array<() => void> = [];

  constructor(
    private readonly root: HTMLElement,
    text: string,
    private readonly onChange: (text: string) => void,
  ) {
    this.text = text;
    this.blocks = splitBlocks(text);
    this.renderAll();
    this.listen('beforeinput', (event) => this.onBeforeInput(event as InputEvent));
    this.listen('keydown', (event) => this.onKeyDown(event as KeyboardEvent));
    this.listen('compositionend', () => this.onCompositionEnd());
    this.listen('scroll', () => this.scheduleColouring());
    const observer = new ResizeObserver(() => this.scheduleColouring());
    observer.observe(root);
    this.cleanup.push(() => observer.disconnect());
    this.scheduleColouring();
  }

  destroy(): void {
    cancelAnimationFrame(this.frame);
    for (const undo of this.cleanup) undo();
  }

  // A change from outside (another editor, a type switch): drawn as a diff, history kept.
  setText(text: string): void {
    if (text === this.text) return;
    this.replaceText(text);
  }

  private listen(type: string, handler: (event: Event) => void): void {
    this.root.addEventListener(type, handler);
    this.cleanup.push(() => this.root.removeEventListener(type, handler));
  }

  // Drawing

  private elementFor(block: TextBlock): HTMLElement {
    const element = document.createElement('div');
    element.className = 'json-block';
    element.dataset.block = String(block.id);
    this.fill(element, block, false);
    this.elements.set(block.id, element);
    return element;
  }

  private fill(element: HTMLElement, block: TextBlock, colour: boolean): void {
    const content = contentOf(block);
    const html = colour && content.length <= LONG_BLOCK ? highlightedHtml(content) : escapeHtml(content);
    // An empty line, or a block ending in one, needs a line break element to take up its line.
    element.innerHTML = content === '' || content.endsWith('\n') ? `${html}<br>` : html;
    if (colour) this.coloured.add(block.id);
    else this.coloured.delete(block.id);
  }

  private renderAll(): void {
    this.elements.clear();
    this.coloured.clear();
    this.root.replaceChildren(...this.blocks.map((block) => this.elementFor(block)));
    this.computeStarts();
  }

  private computeStarts(): void {
    const starts = new Array<number>(this.blocks.length);
    let offset = 0;
    for (let index = 0; index < this.blocks.length; index += 1) {
      starts[index] = offset;
      offset += this.blocks[index]!.text.length;
    }
    this.starts = starts;
  }

  private replaceText(text: string, selection?: { start: number; end: number }, edit?: TextEdit): void {
    const before = this.blocks;
    const after = edit ? replaceInBlocks(before, this.starts, edit.from, edit.to, edit.insert) : updateBlocks(before, this.text, text);
    let head = 0;
    while (head < before.length && head < after.length && before[head] === after[head]) head += 1;
    let tail = 0;
    while (
      tail < before.length - head &&
      tail < after.length - head &&
      before[before.length - 1 - tail] === after[after.length - 1 - tail]
    ) {
      tail += 1;
    }
    for (const block of before.slice(head, before.length - tail)) {
      this.elements.get(block.id)?.remove();
      this.elements.delete(block.id);
      this.coloured.delete(block.id);
    }
    const anchor = tail > 0 ? (this.elements.get(before[before.length - tail]!.id) ?? null) : null;
    const fresh = after.slice(head, after.length - tail).map((block) => this.elementFor(block));
    const fragment = document.createDocumentFragment();
    fragment.append(...fresh);
    this.root.insertBefore(fragment, anchor);
    this.blocks = after;
    this.text = text;
    this.computeStarts();
    if (selection) this.select(selection.start, selection.end);
    this.colourVisible();
  }

  private scheduleColouring(): void {
    cancelAnimationFrame(this.frame);
    this.frame = requestAnimationFrame(() => this.colourVisible());
  }

  // Colours the blocks within a screen's height of the visible area.
  private colourVisible(): void {
    const children = this.root.children;
    if (children.length === 0) return;
    const margin = this.root.clientHeight;
    const top = this.root.scrollTop - margin;
    const bottom = this.root.scrollTop + this.root.clientHeight + margin;
    let low = 0;
    let high = children.length - 1;
    while (low < high) {
      const middle = (low + high) >> 1;
      const element = children[middle] as HTMLElement;
      if (element.offsetTop + element.offsetHeight < top) low = middle + 1;
      else high = middle;
    }
    let selection: { start: number; end: number } | null = null;
    for (let index = low; index < children.length; index += 1) {
      const element = children[index] as HTMLElement;
      if (element.offsetTop > bottom) break;
      const block = this.blocks[index];
      if (!block || this.coloured.has(block.id)) continue;
      selection ??= this.selection();
      this.fill(element, block, true);
    }
    if (selection && this.root.contains(document.activeElement)) this.select(selection.start, selection.end);
  }

  // Positions

  private blockIndexAt(offset: number): number {
    let low = 0;
    let high = this.starts.length - 1;
    while (low < high) {
      const middle = (low + high + 1) >> 1;
      if (this.starts[middle]! <= offset) low = middle;
      else high = middle - 1;
    }
    return low;
  }

  private offsetIn(element: HTMLElement, node: Node, offset: number): number {
    let count = 0;
    const walker = document.createTreeWalker(element, NodeFilter.SHOW_TEXT);
    if (node.nodeType === Node.TEXT_NODE) {
      for (let current = walker.nextNode(); current; current = walker.nextNode()) {
        if (current === node) return count + offset;
        count += (current as Text).length;
      }
      return count;
    }
    const limit = node.childNodes[offset] ?? null;
    for (let current = walker.nextNode(); current; current = walker.nextNode()) {
      if (limit && (limit === current || limit.compareDocumentPosition(current) & Node.DOCUMENT_POSITION_FOLLOWING)) break;
      if (!limit && !node.contains(current)) break;
      count += (current as Text).length;
    }
    return count;
  }

  private offsetOf(node: Node, offset: number): number {
    if (node === this.root) {
      const index = Math.min(offset, this.blocks.length);
      return index >= this.blocks.length ? this.text.length : this.starts[index]!;
    }
    const element = (node.nodeType === Node.ELEMENT_NODE ? (node as Element) : node.parentElement)?.closest<HTMLElement>('[data-block]');
    if (!element) return 0;
    const index = this.blocks.findIndex((block) => String(block.id) === element.dataset.block);
    if (index === -1) return 0;
    const within = Math.min(this.offsetIn(element, node, offset), contentOf(this.blocks[index]!).length);
    return this.starts[index]! + within;
  }

  private positionOf(offset: number): { node: Node; offset: number } {
    const index = this.blockIndexAt(offset);
    const block = this.blocks[index]!;
    const element = this.elements.get(block.id)!;
    let remaining = Math.min(offset - this.starts[index]!, contentOf(block).length);
    const walker = document.createTreeWalker(element, NodeFilter.SHOW_TEXT);
    let last: Text | null = null;
    for (let current = walker.nextNode(); current; current = walker.nextNode()) {
      const text = current as Text;
      if (remaining <= text.length) return { node: text, offset: remaining };
      remaining -= text.length;
      last = text;
    }
    return last ? { node: last, offset: last.length } : { node: element, offset: 0 };
  }

  selection(): { start: number; end: number } {
    const current = window.getSelection();
    if (!current || current.rangeCount === 0 || !this.root.contains(current.anchorNode)) {
      return { start: this.text.length, end: this.text.length };
    }
    const anchor = this.offsetOf(current.anchorNode!, current.anchorOffset);
    const focus = this.offsetOf(current.focusNode!, current.focusOffset);
    return { start: Math.min(anchor, focus), end: Math.max(anchor, focus) };
  }

  private select(start: number, end: number): void {
    const current = window.getSelection();
    if (!current) return;
    const from = this.positionOf(start);
    const to = start === end ? from : this.positionOf(end);
    current.setBaseAndExtent(from.node, from.offset, to.node, to.offset);
  }

  // Editing

  apply(edit: TextEdit, mergeable = false): void {
    const now = Date.now();
    const merge = mergeable && now - this.lastEditAt < MERGE_MS && edit.from === this.lastEditEnd;
    if (!merge) {
      const { start, end } = this.selection();
      this.undoStack.push({ text: this.text, start, end });
      if (this.undoStack.length > HISTORY_LIMIT) this.undoStack.shift();
    }
    this.redoStack = [];
    this.lastEditAt = now;
    this.lastEditEnd = mergeable ? edit.selectionEnd : -1;
    const next = applyTextEdit(this.text, edit);
    this.replaceText(next.text, { start: next.start, end: next.end }, edit);
    this.onChange(next.text);
  }

  private restore(from: Snapshot[], to: Snapshot[]): void {
    const snapshot = from.pop();
    if (!snapshot) return;
    const { start, end } = this.selection();
    to.push({ text: this.text, start, end });
    this.lastEditEnd = -1;
    this.replaceText(snapshot.text, { start: snapshot.start, end: snapshot.end });
    this.onChange(snapshot.text);
  }

  undo(): void {
    this.restore(this.undoStack, this.redoStack);
  }

  redo(): void {
    this.restore(this.redoStack, this.undoStack);
  }

  private rangeOf(event: InputEvent): { start: number; end: number } {
    const [range] = event.getTargetRanges();
    if (!range) return this.selection();
    const a = this.offsetOf(range.startContainer, range.startOffset);
    const b = this.offsetOf(range.endContainer, range.endOffset);
    return { start: Math.min(a, b), end: Math.max(a, b) };
  }

  private onBeforeInput(event: InputEvent): void {
    if (event.isComposing || event.inputType === 'insertCompositionText') return;
    const type = event.inputType;
    if (type === 'historyUndo' || type === 'historyRedo') {
      event.preventDefault();
      if (type === 'historyUndo') this.undo();
      else this.redo();
      return;
    }
    let insert: string | null = null;
    if (type === 'insertText' || type === 'insertReplacementText') insert = event.data ?? event.dataTransfer?.getData('text/plain') ?? '';
    else if (type === 'insertFromPaste' || type === 'insertFromDrop' || type === 'insertFromYank') insert = event.dataTransfer?.getData('text/plain') ?? '';
    else if (type === 'insertLineBreak' || type === 'insertParagraph') insert = '\n';
    else if (type.startsWith('delete')) insert = '';
    event.preventDefault();
    if (insert === null) return;
    const { start, end } = this.rangeOf(event);
    if (insert === '' && start === end) return;
    const text = insert.replace(/\r\n?/g, '\n');
    this.apply({ from: start, to: end, insert: text, selectionStart: start + text.length, selectionEnd: start + text.length }, type === 'insertText' && text.length === 1);
  }

  private onKeyDown(event: KeyboardEvent): void {
    if (event.isComposing) return;
    const modifier = event.ctrlKey || event.metaKey;
    if (modifier && !event.altKey && (event.key === 'z' || event.key === 'Z' || event.key === 'y')) {
      event.preventDefault();
      if (event.key === 'y' || event.shiftKey) this.redo();
      else this.undo();
      return;
    }
    if (modifier || event.altKey) return;
    if (event.key !== 'Tab' && event.key !== 'Enter' && event.key !== '{' && event.key !== '[' && event.key !== '"') return;
    const edit = jsonKeyEdit({ text: this.text, ...this.selection() }, event.key);
    if (!edit) return;
    event.preventDefault();
    this.apply(edit);
  }

  // Composed input (IME) is left to the browser; the block it changed is read back afterwards.
  private onCompositionEnd(): void {
    const current = window.getSelection();
    const element = current?.anchorNode?.parentElement?.closest<HTMLElement>('[data-block]') ?? null;
    const index = element ? this.blocks.findIndex((block) => String(block.id) === element.dataset.block) : -1;
    if (!element || index === -1) {
      this.renderAll();
      return;
    }
    const block = this.blocks[index]!;
    const caret = this.offsetIn(element, current!.anchorNode!, current!.anchorOffset);
    const content = (element.textContent ?? '').replace(/\u200b/g, '');
    const closing = block.text.endsWith('\n') ? '\n' : '';
    const next = this.text.slice(0, this.starts[index]) + content + closing + this.text.slice(this.starts[index]! + block.text.length);
    this.undoStack.push({ text: this.text, start: this.starts[index]! + caret, end: this.starts[index]! + caret });
    this.replaceText(next);
    this.fill(this.elements.get(this.blocks[index]!.id) ?? element, this.blocks[index]!, true);
    this.select(this.starts[index]! + caret, this.starts[index]! + caret);
    this.onChange(next);
  }
}
