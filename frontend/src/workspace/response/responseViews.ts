import type { ResponseRecord } from '../../services/host.service';
import { isHtmlResponse, isMediaResponse } from './responseKinds';

export type PanelView = 'response' | 'headers' | 'preview' | 'saved';

export function headersViewText(headers: Record<string, string> | undefined): string {
  const count = Object.keys(headers ?? {}).length;
  return count > 0 ? `Headers (${count})` : 'Headers';
}

export function savedViewText(count: number): string {
  return count > 0 ? `Saved (${count})` : 'Saved';
}

// The view a new response opens on.
export function defaultView(response: ResponseRecord | null | undefined): PanelView {
  return response && isHtmlResponse(response) ? 'preview' : 'response';
}

// What the panel shows for the chosen view: a media response has no Preview.
export function shownView(view: PanelView, response: ResponseRecord): PanelView {
  return view === 'preview' && isMediaResponse(response) ? 'response' : view;
}

export function panelViews(response: ResponseRecord, savedCount: number): { value: PanelView; text: string }[] {
  return [
    { value: 'response', text: 'Response' },
    { value: 'headers', text: headersViewText(response.headers) },
    ...(isMediaResponse(response) ? [] : [{ value: 'preview' as const, text: 'Preview' }]),
    { value: 'saved', text: savedViewText(savedCount) },
  ];
}
