import type { LineModelRequest } from './lineModelMessages';

// Copying a message to the worker happens on this thread: a 100 MB body in one message would
// hold the page for about half a second, so a large one goes in pieces, with the page let in
// between. Pieces are large enough that a body of a few tens of megabytes starts formatting
// without waiting on many turns of the page.
export const PIECE_CHARS = 8 * 1024 * 1024;

interface PieceTarget {
  postMessage(message: LineModelRequest): void;
}

// Resolves once the last piece is posted; the pieces joined in order are the body exactly.
export async function sendInPieces(target: PieceTarget, body: string, pieceChars = PIECE_CHARS): Promise<void> {
  for (let start = 0; start < body.length; start += pieceChars) {
    if (start > 0) await new Promise((resume) => setTimeout(resume, 0));
    target.postMessage({ type: 'piece', text: body.slice(start, start + pieceChars) });
  }
}
