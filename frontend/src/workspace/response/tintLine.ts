export type TintKind = 'plain' | 'key' | 'string' | 'boolean' | 'null' | 'number' | 'punctuation';

// One run of a drawn line; [from, to) is the part of the source line it stands for, so that
// find highlights can be laid over runs whose text was normalised (the ": " between key and value).
export interface TintRun {
  text: string;
  kind: TintKind;
  from: number;
  to: number;
}

// Leading blanks, the shortest quoted text followed by optional blanks and ":", then the rest.
const KEY_LINE = /^(\s*)(".*?")(\s*:\s*)(.*)$/s;
const NUMBER = /^-?\d+(\.\d+)?([eE][+-]?\d+)?$/;

function valueKind(value: string): TintKind {
  if (value.length >= 2 && value.startsWith('"') && value.endsWith('"')) return 'string';
  if (value === 'true' || value === 'false') return 'boolean';
  if (value === 'null') return 'null';
  if (NUMBER.test(value)) return 'number';
  return 'plain';
}

function valueRuns(line: string, start: number): TintRun[] {
  const rest = line.slice(start);
  const lead = rest.length - rest.trimStart().length;
  let value = rest.trim();
  const runs: TintRun[] = [];
  const from = start + lead;
  if (lead > 0) runs.push({ text: rest.slice(0, lead), kind: 'plain', from: start, to: from });
  let comma = false;
  if (value.endsWith(',')) {
    value = value.slice(0, -1);
    comma = true;
  }
  if (value.length > 0) runs.push({ text: value, kind: valueKind(value), from, to: from + value.length });
  if (comma) runs.push({ text: ',', kind: 'punctuation', from: from + value.length, to: from + value.length + 1 });
  return runs;
}

export function tintLine(line: string): TintRun[] {
  const key = KEY_LINE.exec(line);
  if (!key) return valueRuns(line, 0);
  const [, blanks, quoted, separator] = key;
  const keyFrom = blanks.length;
  const valueFrom = keyFrom + quoted.length + separator.length;
  const runs: TintRun[] = [];
  if (blanks.length > 0) runs.push({ text: blanks, kind: 'plain', from: 0, to: keyFrom });
  runs.push({ text: quoted, kind: 'key', from: keyFrom, to: keyFrom + quoted.length });
  runs.push({ text: ': ', kind: 'punctuation', from: keyFrom + quoted.length, to: valueFrom });
  return runs.concat(valueRuns(line, valueFrom));
}
