import type { ResponseRecord } from '../../services/host.service';
import type { SavedResponseRecord } from '../../stores/RequestStore';

// A stored header text counts only when it is a JSON object.
export function parseSavedHeaders(text: string | null | undefined): Record<string, string> {
  if (!text) return {};
  try {
    const parsed: unknown = JSON.parse(text);
    return typeof parsed === 'object' && parsed !== null && !Array.isArray(parsed) ? (parsed as Record<string, string>) : {};
  } catch {
    return {};
  }
}

// A saved row as the viewer shows a response.
export function savedResponseRecord(saved: SavedResponseRecord): ResponseRecord {
  const headers = parseSavedHeaders(saved.headers);
  const body = saved.body ?? '';
  if (saved.status === 0) {
    return { status: 0, status_text: saved.status_text, headers, body, time_ms: saved.time_ms };
  }
  return {
    status: saved.status,
    status_text: saved.status_text,
    headers,
    body,
    body_encoding: saved.body_encoding,
    content_type: saved.content_type,
    response_url: saved.response_url,
    // Only rows written without a size lack it; the full-window view does not show it.
    size_bytes: saved.size_bytes ?? 0,
    time_ms: saved.time_ms,
  };
}
