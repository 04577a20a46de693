import { call } from '../bridge/client';

// One HTTP exchange as the host's engine reports it; headers are name to values joined with ", ".
export interface HttpResponse {
  status: number;
  status_text: string;
  headers: Record<string, string>;
  body: string;
  body_encoding: 'text' | 'base64';
  content_type: string;
  response_url: string;
  size_bytes: number;
  time_ms: number;
}

// What a send that got no response records: status 0 marks it everywhere.
export interface ConnectionErrorResponse {
  status: 0;
  status_text: string;
  headers: Record<string, string>;
  body: string;
  time_ms: number;
}

// The last response of a request, as kept in memory and in its stored column.
export type ResponseRecord = HttpResponse | ConnectionErrorResponse;

export function isConnectionError(response: ResponseRecord): response is ConnectionErrorResponse {
  return response.status === 0;
}

// How one exchange runs; a member left out keeps the host's default (30 s, verified, followed).
export interface ExchangeOptions {
  timeoutMs?: number;
  verifyTls?: boolean;
  followRedirects?: boolean;
  // Names the exchange for cancelHttpRequest.
  exchangeId?: string;
}

export function makeHttpRequest(
  method: string,
  url: string,
  headers: Record<string, string> | null,
  body: string,
  bodyType: string,
  options?: ExchangeOptions,
): Promise<HttpResponse> {
  const args = [method, url, headers, body, bodyType];
  return call<HttpResponse>('MakeHttpRequest', options === undefined ? args : [...args, options]);
}

// The exchange fails at once with "request cancelled"; an unknown or finished id is no error.
export function cancelHttpRequest(exchangeId: string): Promise<void> {
  return call<void>('CancelHttpRequest', [exchangeId]);
}

// Absolute path of the chosen file, or '' when the user cancels.
export function openFileDialog(): Promise<string> {
  return call<string>('OpenFileDialog', []);
}
