// Key handling of the JSON editor on a model of text and selection, so it can be tested without a DOM.
export interface TextState {
  text: string;
  start: number;
  end: number;
}

// Replace text[from, to) by insert, then select [selectionStart, selectionEnd).
export interface TextEdit {
  from: number;
  to: number;
  insert: string;
  selectionStart: number;
  selectionEnd: number;
}

const INDENT = '    ';
const CLOSING: Readonly<Record<string, string>> = { '{': '}', '[': ']', '"': '"' };

function lineStartOf(text: string, index: number): number {
  return text.lastIndexOf('\n', index - 1) + 1;
}

function lineEndOf(text: string, index: number): number {
  const end = text.indexOf('\n', index);
  return end === -1 ? text.length : end;
}

function tab({ text, start, end }: TextState): TextEdit {
  if (start === end) return { from: start, to: start, insert: INDENT, selectionStart: start + 4, selectionEnd: start + 4 };
  const from = lineStartOf(text, start);
  const to = lineEndOf(text, end);
  const insert = text
    .slice(from, to)
    .split('\n')
    .map((line) => INDENT + line)
    .join('\n');
  return { from, to, insert, selectionStart: from, selectionEnd: from + insert.length };
}

function enter({ text, start, end }: TextState): TextEdit {
  const indent = /^[ \t]*/.exec(text.slice(lineStartOf(text, start), start))![0];
  const pair = text[start - 1]! + (text[end] ?? '');
  if (pair === '{}' || pair === '[]') {
    const insert = `\n${indent}${INDENT}\n${indent}`;
    const caret = start + 1 + indent.length + INDENT.length;
    return { from: start, to: end, insert, selectionStart: caret, selectionEnd: caret };
  }
  const insert = `\n${indent}`;
  return { from: start, to: end, insert, selectionStart: start + insert.length, selectionEnd: start + insert.length };
}

function opening({ text, start, end }: TextState, typed: string): TextEdit {
  const close = CLOSING[typed]!;
  const insert = text[end] === close ? typed : typed + close;
  return { from: start, to: end, insert, selectionStart: start + 1, selectionEnd: start + 1 };
}

// The edit a key press makes instead of its default action, or null to leave it to the browser.
export function jsonKeyEdit(state: TextState, key: string): TextEdit | null {
  if (key === 'Tab') return tab(state);
  if (key === 'Enter') return enter(state);
  if (key in CLOSING) return opening(state, key);
  return null;
}

export function applyTextEdit(text: string, edit: TextEdit): TextState {
  return {
    text: text.slice(0, edit.from) + edit.insert + text.slice(edit.to),
    start: edit.selectionStart,
    end: edit.selectionEnd,
  };
}
