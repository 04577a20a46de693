import type { TextEdit } from './jsonKeys';

// Applies an edit through the browser's editing command so that undo keeps working; where that
// command is missing, sets the text directly and reports the input.
export function applyEditToTextarea(area: HTMLTextAreaElement, edit: TextEdit): void {
  area.setSelectionRange(edit.from, edit.to);
  const done = typeof document.execCommand === 'function' && document.execCommand('insertText', false, edit.insert);
  if (!done) {
    area.setRangeText(edit.insert, edit.from, edit.to, 'end');
    area.dispatchEvent(new Event('input', { bubbles: true }));
  }
  area.setSelectionRange(edit.selectionStart, edit.selectionEnd);
}
