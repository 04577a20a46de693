import type { LineModelRequest } from './lineModelMessages';
import { sendInPieces } from './bodyPieces';

async function piecesOf(body: string, pieceChars: number): Promise<string[]> {
  const posted: LineModelRequest[] = [];
  await sendInPieces({ postMessage: (message) => posted.push(message) }, body, pieceChars);
  return posted.map((message) => (message.type === 'piece' ? message.text : `unexpected ${message.type}`));
}

test.each([
  ['an empty body sends nothing', '', 4, []],
  ['a body within one piece', 'abc', 4, ['abc']],
  ['an exact multiple', 'abcdefgh', 4, ['abcd', 'efgh']],
  // A pair cut between two pieces comes back whole once they are joined.
  ['a surrogate pair across pieces', 'ab😀cd', 3, ['ab\uD83D', '\uDE00cd']],
])('%s', async (_label, body, pieceChars, expected) => {
  const pieces = await piecesOf(body, pieceChars);
  expect(pieces).toEqual(expected);
  expect(pieces.join('')).toBe(body);
});
