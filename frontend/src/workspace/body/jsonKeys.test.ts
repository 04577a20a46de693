import { applyTextEdit, jsonKeyEdit } from './jsonKeys';

// "|" marks the caret, "«" … "»" a selection (they are not part of the text).
function parse(marked: string) {
  const start = marked.search(/[|«]/);
  const collapsed = marked[start] === '|';
  const text = marked.replace(/[|«»]/g, '');
  const end = collapsed ? start : marked.indexOf('»') - 1;
  return { text, start, end };
}

function show({ text, start, end }: { text: string; start: number; end: number }) {
  return start === end ? text.slice(0, start) + '|' + text.slice(start) : text.slice(0, start) + '«' + text.slice(start, end) + '»' + text.slice(end);
}

describe('JSON editor keys', () => {
  it.each([
    ['Tab at the caret', 'Tab', '{|}', '{    |}'],
    ['Tab over two half-selected lines re-indents and selects them', 'Tab', 'a\nb«c\nd»e\nf', 'a\n«    bc\n    de»\nf'],
    ['Tab with a selection inside one line', 'Tab', '  a«b»c', '«      abc»'],
    ['Enter between braces on an indented line', 'Enter', '  {|}', '  {\n      |\n  }'],
    ['Enter between brackets', 'Enter', '[|]', '[\n    |\n]'],
    ['Enter keeps the indentation up to the caret', 'Enter', '    "a": 1,|', '    "a": 1,\n    |'],
    ['Enter inside the indentation takes only what is before the caret', 'Enter', '  |  x', '  \n  |  x'],
    ['Enter replaces a selection', 'Enter', '  a«bc»d', '  a\n  |d'],
    ['Enter between braces with a selection between them', 'Enter', '{«xy»}', '{\n    |\n}'],
    ['Enter after a brace without its partner', 'Enter', '{|x', '{\n|x'],
    ['an opening brace gets its partner', '{', 'a|b', 'a{|}b'],
    ['an opening bracket gets its partner', '[', '|', '[|]'],
    ['a quote before a quote is inserted alone', '"', '|"', '"|"'],
    ['a quote elsewhere gets its partner', '"', 'x|', 'x"|"'],
    ['a brace before a closing brace is inserted alone', '{', '|}', '{|}'],
    ['a brace over a selection replaces it by the pair', '{', 'a«bc»d', 'a{|}d'],
  ])('%s', (_title, key, before, after) => {
    const state = parse(before);
    const edit = jsonKeyEdit(state, key);
    expect(edit).not.toBeNull();
    expect(show(applyTextEdit(state.text, edit!))).toBe(after);
  });

  it.each(['}', ']', 'a', 'Backspace'])('leaves %j to the browser', (key) => {
    expect(jsonKeyEdit(parse('{|}'), key)).toBeNull();
  });
});
