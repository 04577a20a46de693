export type TokenKind = 'key' | 'string' | 'number' | 'boolean' | 'null';

export interface Token {
  from: number;
  to: number;
  kind: TokenKind;
}

// A string (and a following ":" makes it a key), true/false, null, or a number; left to right.
const TOKEN = /("(?:\\.|[^\\"])*")([ \t]*:)?|\b(true|false)\b|\b(null)\b|(-?\d+(?:\.\d*)?(?:[eE][+-]?\d+)?)/g;

export function tokenize(text: string): Token[] {
  const tokens: Token[] = [];
  for (const match of text.matchAll(TOKEN)) {
    const from = match.index;
    if (match[1] !== undefined) {
      tokens.push({ from, to: from + match[1].length, kind: match[2] !== undefined ? 'key' : 'string' });
    } else if (match[3] !== undefined) {
      tokens.push({ from, to: from + match[0].length, kind: 'boolean' });
    } else if (match[4] !== undefined) {
      tokens.push({ from, to: from + match[0].length, kind: 'null' });
    } else {
      tokens.push({ from, to: from + match[0].length, kind: 'number' });
    }
  }
  return tokens;
}

// Valid when blank or when it parses.
export function isValidJson(text: string): boolean {
  if (text.trim() === '') return true;
  try {
    JSON.parse(text);
    return true;
  } catch {
    return false;
  }
}
