import { memo, type ReactNode } from 'react';
import { tokenize } from './jsonTokens';
import type { TextBlock } from './textBlocks';

const PIECE_CHARS = 2000;

function highlighted(text: string): ReactNode[] {
  const nodes: ReactNode[] = [];
  let last = 0;
  for (const token of tokenize(text)) {
    if (token.from > last) nodes.push(text.slice(last, token.from));
    nodes.push(
      <span key={token.from} className={`json-${token.kind}`}>
        {text.slice(token.from, token.to)}
      </span>,
    );
    last = token.to;
  }
  if (last < text.length) nodes.push(text.slice(last));
  return nodes;
}

// A very long line is coloured piece by piece; a piece ends after a "," where one is near.
function pieces(text: string): string[] {
  const result: string[] = [];
  let start = 0;
  while (text.length - start > PIECE_CHARS) {
    let end = start + PIECE_CHARS;
    const comma = text.lastIndexOf(',', end);
    if (comma > end - 200) end = comma + 1;
    result.push(text.slice(start, end));
    start = end;
  }
  result.push(text.slice(start));
  return result;
}

export interface BlockView {
  // Characters of the block to colour: all of it, or a window of a long block.
  from: number;
  to: number;
}

interface JsonBlockProps {
  block: TextBlock;
  view: BlockView | null;
}

// An empty last line still needs a line box to match the text area.
function shown(text: string): string {
  return text === '' ? '\u200b' : text;
}

function JsonBlockView({ block, view }: JsonBlockProps) {
  const text = shown(block.text);
  if (!view) return <div className="json-block">{text}</div>;
  if (text.length <= PIECE_CHARS) return <div className="json-block">{highlighted(text)}</div>;
  let offset = 0;
  return (
    <div className="json-block">
      {pieces(text).map((piece, index) => {
        const from = offset;
        offset += piece.length;
        const inView = offset > view.from && from < view.to;
        return <span key={index}>{inView ? highlighted(piece) : piece}</span>;
      })}
    </div>
  );
}

export const JsonBlock = memo(
  JsonBlockView,
  (before, after) =>
    before.block === after.block &&
    (before.view === after.view ||
      (before.view !== null && after.view !== null && before.view.from === after.view.from && before.view.to === after.view.to)),
);

export const VIEW_GRANULE = PIECE_CHARS;
