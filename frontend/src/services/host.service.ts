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

export function makeHttpRequest(
  method: string,
  url: string,
  headers: Record<string, string> | null,
  body: string,
  bodyType: string,
): Promise<HttpResponse> {
  return call<HttpResponse>('MakeHttpRequest', [method, url, headers, body, bodyType]);
}

// Absolute path of the chosen file, or '' when the user cancels.
export function openFileDialog(): Promise<string> {
  return call<string>('OpenFileDialog', []);
}
