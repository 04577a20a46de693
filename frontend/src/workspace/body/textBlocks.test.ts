import fc from 'fast-check';
import { joinBlocks, splitBlocks, updateBlocks, type TextBlock } from './textBlocks';

function wellFormed(blocks: readonly TextBlock[]): boolean {
  return blocks.length > 0 && blocks.every((entry, index) => index === blocks.length - 1 || entry.text.endsWith('\n'));
}

const lines = (count: number) => Array.from({ length: count }, (_, index) => `  "k${index}": ${index},`).join('\n');

describe('text blocks', () => {
  it('split into whole-line blocks that join back to the text', () => {
    for (const text of ['', '\n', 'a', 'a\n', lines(500), `${lines(100)}\n`, 'x'.repeat(10_000)]) {
      const blocks = splitBlocks(text);
      expect(joinBlocks(blocks)).toBe(text);
      expect(wellFormed(blocks)).toBe(true);
    }
  });

  it('keeps the blocks an edit does not touch', () => {
    const text = lines(400);
    const blocks = splitBlocks(text);
    const at = text.indexOf('"k200"');
    const edited = `${text.slice(0, at)}X${text.slice(at)}`;
    const next = updateBlocks(blocks, text, edited);
    expect(joinBlocks(next)).toBe(edited);
    const kept = next.filter((entry) => blocks.includes(entry));
    expect(kept.length).toBe(blocks.length - 1);
  });

  it('stay consistent over any sequence of edits', () => {
    const edit = fc.record({ at: fc.nat(), remove: fc.nat({ max: 30 }), insert: fc.stringMatching(/^[a\n{} ]{0,12}$/) });
    fc.assert(
      fc.property(fc.stringMatching(/^[ab\n]{0,300}$/), fc.array(edit, { maxLength: 12 }), (start, edits) => {
        let text = start;
        let blocks = splitBlocks(text);
        for (const { at, remove, insert } of edits) {
          const from = text.length === 0 ? 0 : at % (text.length + 1);
          const next = text.slice(0, from) + insert + text.slice(from + remove);
          blocks = updateBlocks(blocks, text, next);
          text = next;
          if (joinBlocks(blocks) !== text || !wellFormed(blocks)) return false;
        }
        return true;
      }),
    );
  });
});
