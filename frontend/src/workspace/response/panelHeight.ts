export const START_HEIGHT = 300;
export const COLLAPSED_HEIGHT = 42;
export const MIN_HEIGHT = 60;
// Room kept for the request above the panel.
export const PAGE_RESERVE = 130;
// The upper bound while the page's height cannot be measured.
export const UNMEASURED_MAX = 700;

export function clampPanelHeight(height: number, pageHeight: number | null): number {
  const max = pageHeight && pageHeight > 0 ? pageHeight - PAGE_RESERVE : UNMEASURED_MAX;
  return Math.max(MIN_HEIGHT, Math.min(height, max));
}
