import { CurlParseError } from './CurlParseError';

// A backslash (POSIX shells), caret (cmd) or backtick (PowerShell) right before a line break.
const LINE_CONTINUATION = /[\\^`]\r?\n/g;
// cmd writes a line break inside an argument as a caret and two line breaks.
const CMD_ESCAPED_LINE_BREAK = /\^\r?\n\r?\n/g;
// Browsers copy for cmd by wrapping every argument in ^"…^" and caret-escaping special characters.
const CMD_CARET_QUOTED = /^(?:\$\s+)?curl(?:\.exe)?\s+\^"/i;
const UNICODE_SPACE = /\p{White_Space}/u;
const EDGE_SPACE = /^\p{White_Space}+|\p{White_Space}+$/gu;

export function isWhiteSpace(ch: string): boolean {
  const code = ch.charCodeAt(0);
  if (code < 0x80) return code === 0x20 || (code >= 0x09 && code <= 0x0d);
  return UNICODE_SPACE.test(ch);
}

function trimWhiteSpace(text: string): string {
  return text.replace(EDGE_SPACE, '');
}

// cmd consumes a caret and keeps the character after it, outside cmd's own quotes.
function removeCmdCarets(text: string): string {
  const parts: string[] = [];
  let quoted = false;
  let from = 0;
  for (let i = 0; i < text.length; i++) {
    const ch = text[i];
    if (ch === '"') quoted = !quoted;
    else if (ch === '^' && !quoted && i + 1 < text.length) {
      parts.push(text.slice(from, i));
      from = i + 1;
      i++;
    }
  }
  parts.push(text.slice(from));
  return parts.join('');
}

const ANSI_C_SIMPLE: Record<string, string> = {
  n: '\n', r: '\r', t: '\t', a: '\x07', b: '\b', e: '\x1b', E: '\x1b', f: '\f', v: '\v',
  '\\': '\\', "'": "'", '"': '"', '?': '?',
};
const HEX_DIGIT = /[0-9a-fA-F]/;
const OCTAL_DIGIT = /[0-7]/;

// Reads one escape of a bash $'…' string starting after the backslash; returns the text and
// how many characters of the source it used.
function readAnsiCEscape(text: string, at: number): [string, number] {
  const ch = text[at];
  if (ch === undefined) return ['\\', 0];
  const simple = ANSI_C_SIMPLE[ch];
  if (simple !== undefined) return [simple, 1];
  const hexLength = ch === 'x' ? 2 : ch === 'u' ? 4 : ch === 'U' ? 8 : 0;
  if (hexLength > 0) {
    let digits = '';
    while (digits.length < hexLength && HEX_DIGIT.test(text[at + 1 + digits.length] ?? '')) digits += text[at + 1 + digits.length];
    if (digits === '') return ['\\' + ch, 1];
    const code = Number.parseInt(digits, 16);
    return [code <= 0x10ffff ? String.fromCodePoint(code) : '\ufffd', 1 + digits.length];
  }
  if (OCTAL_DIGIT.test(ch)) {
    let digits = ch;
    while (digits.length < 3 && OCTAL_DIGIT.test(text[at + digits.length] ?? '')) digits += text[at + digits.length];
    return [String.fromCharCode(Number.parseInt(digits, 8) & 0xff), digits.length];
  }
  return ['\\' + ch, 1];
}

const UNCLOSED_QUOTE = 'The cURL command contains an unclosed quote.';

// Index of the first character at or after `from` that is one of `stops`, or the text length.
function findAny(text: string, from: number, stops: string): number {
  let i = from;
  while (i < text.length && !stops.includes(text[i])) i++;
  return i;
}

function isPlain(ch: string): boolean {
  return ch !== "'" && ch !== '"' && ch !== '\\' && ch !== '$' && !isWhiteSpace(ch);
}

// Text is appended in runs rather than character by character: a pasted command may be megabytes long.
export function tokenizeCurlCommand(text: string): string[] {
  let source = text;
  if (CMD_CARET_QUOTED.test(trimWhiteSpace(source.replace(LINE_CONTINUATION, ' ')))) {
    source = removeCmdCarets(source.replace(CMD_ESCAPED_LINE_BREAK, '\n').replace(LINE_CONTINUATION, ' '));
  }
  source = trimWhiteSpace(source.replace(LINE_CONTINUATION, ' '));
  if (source === '') throw new CurlParseError('Paste a cURL command to import.');

  const tokens: string[] = [];
  let current = '';
  const length = source.length;
  let i = 0;
  while (i < length) {
    const ch = source[i];
    if (ch === "'") {
      const close = source.indexOf("'", i + 1);
      if (close < 0) throw new CurlParseError(UNCLOSED_QUOTE);
      current += source.slice(i + 1, close);
      i = close + 1;
    } else if (ch === '"') {
      i++;
      for (;;) {
        const stop = findAny(source, i, '"\\');
        current += source.slice(i, stop);
        if (stop >= length) throw new CurlParseError(UNCLOSED_QUOTE);
        if (source[stop] === '"') {
          i = stop + 1;
          break;
        }
        if (stop + 1 >= length) throw new CurlParseError(UNCLOSED_QUOTE);
        const next = source[stop + 1];
        current += next === 'n' ? '\n' : next === 'r' ? '\r' : next === 't' ? '\t' : next;
        i = stop + 2;
      }
    } else if (ch === '$' && source[i + 1] === "'") {
      i += 2;
      for (;;) {
        const stop = findAny(source, i, "'\\");
        current += source.slice(i, stop);
        if (stop >= length) throw new CurlParseError(UNCLOSED_QUOTE);
        if (source[stop] === "'") {
          i = stop + 1;
          break;
        }
        const [decoded, used] = readAnsiCEscape(source, stop + 1);
        current += decoded;
        i = stop + 1 + used;
      }
    } else if (ch === '\\') {
      // A backslash keeps the next character; one at the very end stays.
      current += i + 1 < length ? source[i + 1] : ch;
      i += 2;
    } else if (isWhiteSpace(ch)) {
      if (current !== '') {
        tokens.push(current);
        current = '';
      }
      i++;
    } else {
      let end = i + 1;
      while (end < length && isPlain(source[end])) end++;
      current += source.slice(i, end);
      i = end;
    }
  }
  if (current !== '') tokens.push(current);
  return tokens;
}
