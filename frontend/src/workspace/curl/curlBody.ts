import { decodeFormUrlEncoded, type KeyValue } from './formUrlEncoded';
import type { CurlBodyType, CurlFormRow, CurlUrlEncodedRow } from './ParsedCurlRequest';
import type { FormPart } from './scanCurlOptions';

export interface CurlBodyInput {
  getFlag: boolean;
  dataParts: readonly string[];
  urlEncodeParts: readonly string[];
  formParts: readonly FormPart[];
  jsonBody: string | null;
  headers: readonly KeyValue[];
}

export interface CurlBody {
  body: string;
  bodyType: CurlBodyType;
  queryParams: KeyValue[];
  headers: KeyValue[];
}

function splitAtEquals(text: string): KeyValue {
  const equals = text.indexOf('=');
  if (equals < 0) return { key: text, value: '' };
  return { key: text.slice(0, equals), value: text.slice(equals + 1) };
}

// curl encodes the content of a --data-urlencode part itself, so the part stands for its
// name and content as written; -d parts are already encoded and are decoded.
function dataPairs(input: CurlBodyInput): KeyValue[] {
  return [...decodeFormUrlEncoded(input.dataParts.join('&')), ...input.urlEncodeParts.map(splitAtEquals)];
}

function formRow(part: FormPart): CurlFormRow {
  const { key, value } = splitAtEquals(part.text);
  if (!part.literal && value.startsWith('@')) return { key, value: value.slice(1), type: 'file', is_active: 1 };
  return { key, value, type: 'text', is_active: 1 };
}

function isJsonText(text: string): boolean {
  try {
    JSON.parse(text);
    return true;
  } catch {
    return false;
  }
}

function hasHeader(headers: readonly KeyValue[], name: string): boolean {
  return headers.some((header) => header.key.toLowerCase() === name);
}

export function decideCurlBody(input: CurlBodyInput): CurlBody {
  const headers = [...input.headers];
  const data = [...input.dataParts, ...input.urlEncodeParts].join('&');
  if (input.getFlag && data !== '') {
    return { body: '', bodyType: 'none', queryParams: dataPairs(input), headers };
  }
  if (input.jsonBody !== null) {
    if (!hasHeader(headers, 'content-type')) headers.push({ key: 'Content-Type', value: 'application/json' });
    if (!hasHeader(headers, 'accept')) headers.push({ key: 'Accept', value: 'application/json' });
    return { body: input.jsonBody, bodyType: 'json', queryParams: [], headers };
  }
  if (input.formParts.length > 0) {
    return { body: JSON.stringify(input.formParts.map(formRow)), bodyType: 'form-data', queryParams: [], headers };
  }
  if (data !== '') {
    const contentType = headers.find((header) => header.key.toLowerCase() === 'content-type')?.value.toLowerCase() ?? '';
    if (contentType.includes('application/x-www-form-urlencoded') || input.urlEncodeParts.length > 0) {
      const rows: CurlUrlEncodedRow[] = dataPairs(input).map(({ key, value }) => ({ key, value, is_active: 1 }));
      return { body: JSON.stringify(rows), bodyType: 'x-www-form-urlencoded', queryParams: [], headers };
    }
    const bodyType = contentType.includes('json') || isJsonText(data) ? 'json' : 'raw';
    return { body: data, bodyType, queryParams: [], headers };
  }
  return { body: '', bodyType: 'none', queryParams: [], headers };
}
