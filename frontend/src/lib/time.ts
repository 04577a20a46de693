// Times written by the interface: ISO 8601 UTC with milliseconds and a trailing Z.
export function nowIso(): string {
  return new Date().toISOString();
}
