// A large body goes over in pieces, then 'format' asks for the whole of them to be formatted.
export type LineModelRequest =
  | { type: 'piece'; text: string }
  | { type: 'format' }
  | { type: 'find'; id: number; query: string }
  | { type: 'blob'; id: number };

// The formatted text follows its rows piece by piece, so no single message is huge.
export type LineModelReply =
  | { type: 'rows'; length: number; rowCount: number; starts: Uint32Array; lineNumbers: Uint32Array | null; chunkCount: number }
  | { type: 'chunk'; index: number; text: string }
  | { type: 'found'; id: number; matches: Uint32Array }
  | { type: 'blob'; id: number; blob: Blob };
