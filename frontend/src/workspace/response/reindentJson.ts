// Prints JSON text again with 2 spaces per level, keeping every token as the server wrote it:
// parsing into values would round integers past 2^53, reorder integer-like keys and drop
// duplicates, so what the viewer shows and copies would not be what was received. The layout
// is that of JSON.stringify(value, null, 2). Returns null when the text is not JSON.

const QUOTE = 34;
const MINUS = 45;
const ZERO = 48;
const NINE = 57;
const DOT = 46;
const OPEN_OBJECT = 123;
const CLOSE_OBJECT = 125;
const OPEN_ARRAY = 91;
const CLOSE_ARRAY = 93;
const COMMA = 44;
const COLON = 58;

const IN_OBJECT = 0;
const IN_ARRAY = 1;

function isBlank(code: number): boolean {
  return code === 32 || code === 10 || code === 13 || code === 9;
}

function isDigit(code: number): boolean {
  return code >= ZERO && code <= NINE;
}

function skipBlanks(text: string, at: number): number {
  while (at < text.length && isBlank(text.charCodeAt(at))) at++;
  return at;
}

// A whole string token, matched by the regular expression engine: far faster than a loop here.
const STRING = /"(?:[^"\\\u0000-\u001f]|\\(?:["\\/bfnrt]|u[0-9a-fA-F]{4}))*"/y;

// The offset just past the string that starts at `at` (on its quote), or -1.
function stringEnd(text: string, at: number): number {
  STRING.lastIndex = at;
  return STRING.test(text) ? STRING.lastIndex : -1;
}

function digitsEnd(text: string, at: number): number {
  while (at < text.length && isDigit(text.charCodeAt(at))) at++;
  return at;
}

// The offset just past the number that starts at `at`, or -1.
function numberEnd(text: string, at: number): number {
  let i = at;
  if (text.charCodeAt(i) === MINUS) i++;
  if (text.charCodeAt(i) === ZERO) i++;
  else if (isDigit(text.charCodeAt(i))) i = digitsEnd(text, i);
  else return -1;
  if (text.charCodeAt(i) === DOT) {
    if (!isDigit(text.charCodeAt(i + 1))) return -1;
    i = digitsEnd(text, i + 1);
  }
  const exponent = text.charCodeAt(i);
  if (exponent === 101 || exponent === 69) {
    i++;
    const sign = text.charCodeAt(i);
    if (sign === 43 || sign === MINUS) i++;
    if (!isDigit(text.charCodeAt(i))) return -1;
    i = digitsEnd(text, i);
  }
  return i;
}

function literalEnd(text: string, at: number): number {
  for (const literal of ['true', 'false', 'null']) {
    if (text.startsWith(literal, at)) return at + literal.length;
  }
  return -1;
}

// Characters go into one growing buffer, read out as text at the end: far quicker than
// joining millions of small pieces.
// Bodies arrive as UTF-8, so they hold no lone surrogate for the decoding to replace.
const UTF16 = new TextDecoder('utf-16le');

class Printer {
  private buffer = new Uint16Array(1 << 16);
  private size = 0;
  private breaks = ['\n'];

  private room(more: number): void {
    if (this.size + more <= this.buffer.length) return;
    let length = this.buffer.length * 2;
    while (length < this.size + more) length *= 2;
    const grown = new Uint16Array(length);
    grown.set(this.buffer.subarray(0, this.size));
    this.buffer = grown;
  }

  copy(text: string, from: number, to: number): void {
    this.room(to - from);
    const { buffer } = this;
    let size = this.size;
    for (let i = from; i < to; i++) buffer[size++] = text.charCodeAt(i);
    this.size = size;
  }

  put(piece: string): void {
    this.copy(piece, 0, piece.length);
  }

  lines = 1;

  newLine(depth: number): void {
    while (this.breaks.length <= depth) this.breaks.push(this.breaks[this.breaks.length - 1] + '  ');
    this.put(this.breaks[depth]);
    this.lines++;
  }

  text(): string {
    return UTF16.decode(this.buffer.subarray(0, this.size));
  }
}

export function reindentJson(text: string): string | null {
  return reindent(text, Infinity);
}

// The first `lines` whole lines of what reindentJson prints, read from as little of the text as
// they need: the same lines the whole print starts with, if the rest of the text is JSON too.
// Null when the text stops being JSON before that.
export function reindentJsonHead(text: string, lines: number): string | null {
  const head = reindent(text, lines + 1);
  if (head === null) return null;
  return head.split('\n', lines).join('\n');
}

function reindent(text: string, lineLimit: number): string | null {
  const out = new Printer();
  const open: number[] = [];
  let at = 0;
  // Each turn reads one value, then the punctuation after it up to where the next value starts.
  for (;;) {
    if (out.lines > lineLimit) return out.text();
    at = skipBlanks(text, at);
    const code = text.charCodeAt(at);
    let end: number;
    if (code === OPEN_OBJECT || code === OPEN_ARRAY) {
      const close = code === OPEN_OBJECT ? CLOSE_OBJECT : CLOSE_ARRAY;
      const inside = skipBlanks(text, at + 1);
      if (text.charCodeAt(inside) === close) {
        out.put(code === OPEN_OBJECT ? '{}' : '[]');
        end = inside + 1;
      } else {
        out.put(code === OPEN_OBJECT ? '{' : '[');
        open.push(code === OPEN_OBJECT ? IN_OBJECT : IN_ARRAY);
        out.newLine(open.length);
        at = code === OPEN_OBJECT ? keyEnd(text, inside, out) : inside;
        if (at < 0) return null;
        continue;
      }
    } else if (code === QUOTE) {
      end = stringEnd(text, at);
    } else if (code === MINUS || isDigit(code)) {
      end = numberEnd(text, at);
    } else {
      end = literalEnd(text, at);
    }
    if (end < 0) return null;
    if (code !== OPEN_OBJECT && code !== OPEN_ARRAY) out.copy(text, at, end);
    at = end;

    // After a value: a comma leads to the next one, a closer ends its container.
    for (;;) {
      at = skipBlanks(text, at);
      if (open.length === 0) return at === text.length ? out.text() : null;
      const inside = open[open.length - 1];
      const next = text.charCodeAt(at);
      if (next === COMMA) {
        out.put(',');
        out.newLine(open.length);
        at = inside === IN_OBJECT ? keyEnd(text, skipBlanks(text, at + 1), out) : at + 1;
        if (at < 0) return null;
        break;
      }
      if (next !== (inside === IN_OBJECT ? CLOSE_OBJECT : CLOSE_ARRAY)) return null;
      open.pop();
      out.newLine(open.length);
      out.put(inside === IN_OBJECT ? '}' : ']');
      at++;
    }
  }
}

// Reads `"key":` from `at` and prints `"key": `; returns where the value starts, or -1.
function keyEnd(text: string, at: number, out: Printer): number {
  if (text.charCodeAt(at) !== QUOTE) return -1;
  const end = stringEnd(text, at);
  if (end < 0) return -1;
  const colon = skipBlanks(text, end);
  if (text.charCodeAt(colon) !== COLON) return -1;
  out.copy(text, at, end);
  out.put(': ');
  return colon + 1;
}
