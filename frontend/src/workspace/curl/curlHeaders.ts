import type { KeyValue } from './formUrlEncoded';
import type { CurlAuth } from './ParsedCurlRequest';

const LEADING_BLANKS = /^[ \t]+/;
const BEARER = /^bearer[ \t]+([\s\S]*)$/i;
const BASIC = /^basic[ \t]+([\s\S]+)$/i;

// "Name: value"; null when there is no colon after at least one character.
export function parseHeaderLine(line: string): KeyValue | null {
  const colon = line.indexOf(':');
  if (colon <= 0) return null;
  return { key: line.slice(0, colon).trim(), value: line.slice(colon + 1).replace(LEADING_BLANKS, '') };
}

interface Credentials {
  username: string;
  password: string;
}

function splitCredentials(text: string): Credentials {
  const colon = text.indexOf(':');
  if (colon < 0) return { username: text, password: '' };
  return { username: text.slice(0, colon), password: text.slice(colon + 1) };
}

// Forgiving base64, each decoded byte taken as one character; null when it is not base64.
function decodeBase64(text: string): string | null {
  try {
    return atob(text);
  } catch {
    return null;
  }
}

export interface HeadersAndAuth {
  headers: KeyValue[];
  auth: CurlAuth;
}

// Authorization headers with a bearer token or decodable basic credentials become the auth;
// -u beats a Basic header, and any bearer token beats basic credentials.
export function extractAuth(
  collected: readonly KeyValue[],
  userCredentials: string | null,
  bearerOption: string | null,
): HeadersAndAuth {
  let bearerToken = bearerOption;
  let basic: Credentials | null = null;
  const headers: KeyValue[] = [];
  for (const header of collected) {
    if (header.key.toLowerCase() === 'authorization') {
      const bearer = BEARER.exec(header.value);
      const token = bearer ? bearer[1].trim() : '';
      if (token !== '') {
        bearerToken = token;
        continue;
      }
      const basicMatch = BASIC.exec(header.value);
      const decoded = basicMatch ? decodeBase64(basicMatch[1]) : null;
      if (decoded !== null && decoded.includes(':')) {
        basic = splitCredentials(decoded);
        continue;
      }
    }
    headers.push(header);
  }
  if (userCredentials !== null) basic = splitCredentials(userCredentials);

  if (bearerToken !== null) return { headers, auth: { auth_type: 'bearer', auth_data: { token: bearerToken } } };
  if (basic !== null) return { headers, auth: { auth_type: 'basic', auth_data: basic } };
  return { headers, auth: { auth_type: 'none', auth_data: {} } };
}
