import type { KeyValue } from './formUrlEncoded';

export type CurlBodyType = 'none' | 'json' | 'form-data' | 'x-www-form-urlencoded' | 'raw';

export type CurlAuth =
  | { auth_type: 'none'; auth_data: Record<string, never> }
  | { auth_type: 'basic'; auth_data: { username: string; password: string } }
  | { auth_type: 'bearer'; auth_data: { token: string } };

export interface CurlFormRow {
  key: string;
  value: string;
  type: 'text' | 'file';
  is_active: 1;
}

export interface CurlUrlEncodedRow {
  key: string;
  value: string;
  is_active: 1;
}

export interface ParsedCurlRequest {
  method: string;
  url: string;
  headers: KeyValue[];
  params: KeyValue[];
  // For form-data and x-www-form-urlencoded: the JSON text of the row list.
  body: string;
  bodyType: CurlBodyType;
  auth: CurlAuth;
  warnings: string[];
}
