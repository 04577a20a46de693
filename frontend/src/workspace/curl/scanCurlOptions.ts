import { CurlParseError } from './CurlParseError';
import type { KeyValue } from './formUrlEncoded';
import { parseHeaderLine } from './curlHeaders';

export interface FormPart {
  text: string;
  // --form-string never reads a file, whatever its value starts with.
  literal: boolean;
}

// What the option scan collects from the tokens after the command word.
export interface CurlOptions {
  method: string;
  url: string | null;
  getFlag: boolean;
  headFlag: boolean;
  userCredentials: string | null;
  bearerToken: string | null;
  headers: KeyValue[];
  dataParts: string[];
  urlEncodeParts: string[];
  formParts: FormPart[];
  jsonBody: string | null;
  warnings: string[];
}

const SKIPPED_FLAGS = new Set([
  '--location', '-L', '--compressed', '--silent', '-s', '--show-error', '-S', '--insecure', '-k',
  '--fail', '-f', '--globoff', '-g', '--include', '-i', '--verbose', '-v',
]);
const TRANSPORT_OPTIONS = new Set([
  '--connect-timeout', '--max-time', '-m', '--retry', '--retry-delay', '--proxy', '-x', '--proxy-user', '-U',
  '--cert', '-E', '--key', '--cacert', '--capath', '--output', '-o', '--resolve', '--interface', '--limit-rate',
]);
const DATA_OPTIONS = new Set(['-d', '--data', '--data-raw', '--data-binary', '--data-ascii']);
const FORM_OPTIONS = new Set(['-F', '--form', '--form-string']);
const VALUE_OPTIONS = new Set([
  '-X', '--request', '--url', '-H', '--header', ...DATA_OPTIONS, '--data-urlencode', '--json', ...FORM_OPTIONS,
  '-u', '--user', '--oauth2-bearer', '-b', '--cookie', '-A', '--user-agent', '-e', '--referer', ...TRANSPORT_OPTIONS,
]);
const COMMAND_WORD = /^curl(\.exe)?$/i;

// Options whose value may be written right after them in the same token (-XPOST, -HX: y, -dx, -Fa=b).
function attachedOption(token: string): [string, string] | null {
  if (token.length > 2 && token[0] === '-' && 'XHdF'.includes(token[1])) return [token.slice(0, 2), token.slice(2)];
  return null;
}

function addHeaderLine(state: CurlOptions, line: string, warn: boolean): void {
  const header = parseHeaderLine(line);
  if (header) state.headers.push(header);
  else if (warn) state.warnings.push('A header without a colon was ignored.');
}

function applyValueOption(state: CurlOptions, option: string, value: string): void {
  if (option === '-X' || option === '--request') state.method = value.toUpperCase();
  else if (option === '--url') state.url = value;
  else if (option === '-H' || option === '--header') addHeaderLine(state, value, true);
  else if (DATA_OPTIONS.has(option)) {
    if (option === '--data-binary' && value.startsWith('@')) {
      state.warnings.push('File references are kept as text and are not read during import.');
    }
    state.dataParts.push(value);
  } else if (option === '--data-urlencode') state.urlEncodeParts.push(value);
  else if (option === '--json') state.jsonBody = value;
  else if (FORM_OPTIONS.has(option)) state.formParts.push({ text: value, literal: option === '--form-string' });
  else if (option === '-u' || option === '--user') state.userCredentials = value;
  else if (option === '--oauth2-bearer') state.bearerToken = value;
  else if (option === '-b' || option === '--cookie') {
    if (value.startsWith('@')) state.warnings.push('Cookie file references are not read during import.');
    else state.headers.push({ key: 'Cookie', value });
  } else if (option === '-A' || option === '--user-agent') state.headers.push({ key: 'User-Agent', value });
  else if (option === '-e' || option === '--referer') state.headers.push({ key: 'Referer', value });
  else state.warnings.push(`${option} is a transport option and was not imported.`);
}

function applyAttachedOption(state: CurlOptions, option: string, text: string): void {
  if (option === '-X') state.method = text.toUpperCase();
  else if (option === '-H') addHeaderLine(state, text, false);
  else if (option === '-d') state.dataParts.push(text);
  else state.formParts.push({ text, literal: false });
}

export function scanCurlOptions(tokens: readonly string[]): CurlOptions {
  let index = tokens[0] === '$' ? 1 : 0;
  if (index >= tokens.length || !COMMAND_WORD.test(tokens[index])) {
    throw new CurlParseError('The text must begin with curl.');
  }
  const state: CurlOptions = {
    method: '', url: null, getFlag: false, headFlag: false, userCredentials: null, bearerToken: null,
    headers: [], dataParts: [], urlEncodeParts: [], formParts: [], jsonBody: null, warnings: [],
  };
  for (index++; index < tokens.length; index++) {
    let option = tokens[index];
    if (option.startsWith('\\--')) option = option.slice(1);
    let inlineValue: string | null = null;
    const equals = option.startsWith('--') ? option.indexOf('=') : -1;
    if (equals >= 0) {
      inlineValue = option.slice(equals + 1);
      option = option.slice(0, equals);
    }

    if (!option.startsWith('-')) {
      if (state.url === null) state.url = option;
      continue;
    }
    if (SKIPPED_FLAGS.has(option)) continue;
    if (option === '-G' || option === '--get') {
      state.getFlag = true;
      continue;
    }
    if (option === '-I' || option === '--head') {
      state.headFlag = true;
      continue;
    }
    if (VALUE_OPTIONS.has(option)) {
      let value = inlineValue;
      if (value === null) {
        if (index + 1 >= tokens.length) throw new CurlParseError(`${option} requires a value.`);
        value = tokens[++index];
      }
      applyValueOption(state, option, value);
      continue;
    }
    const attached = attachedOption(option);
    if (attached) applyAttachedOption(state, attached[0], attached[1]);
    else state.warnings.push(`${option} is not supported and was ignored.`);
  }
  return state;
}
