import { webKitHandler, WINDOW_CHANNEL } from './carriers/webkit';

// Window operations of the desktop window. In the browser there is no window to control and
// every one of them does nothing.

function send(op: string): Promise<unknown> {
  const handler = webKitHandler(WINDOW_CHANNEL);
  return handler === null ? Promise.resolve(undefined) : handler.postMessage(op);
}

// Nothing useful can be shown for a window command that failed; the window simply stays as it is.
function fire(op: string): void {
  send(op).catch(() => undefined);
}

export function windowControlsAvailable(): boolean {
  return webKitHandler(WINDOW_CHANNEL) !== null;
}

export function toggleMaximise(): void {
  fire('toggleMaximise');
}

export function minimise(): void {
  fire('minimise');
}

// Passes through the host's closing steps, which save the window bounds.
export function quit(): void {
  fire('quit');
}

// The desktop window stays hidden until the page has drawn its first content; this tells it so.
export function reportContentShown(): void {
  const afterNextPaint = () => requestAnimationFrame(() => requestAnimationFrame(() => fire('contentShown')));
  if (windowControlsAvailable()) afterNextPaint();
}

export async function isMaximised(): Promise<boolean> {
  if (!windowControlsAvailable()) return false;
  try {
    return (await send('isMaximised')) === true;
  } catch (reason) {
    throw reason instanceof Error ? reason.message : String(reason);
  }
}

// Controls inside a drag region keep their own meaning.
const NOT_DRAGGABLE = [
  'button',
  'input',
  'textarea',
  'select',
  'option',
  'a[href]',
  'label',
  '[contenteditable]:not([contenteditable="false"])',
  '[role="button"]',
  '[role="menu"]',
  '[role="menuitem"]',
  '[role="listbox"]',
  '[role="option"]',
  '[data-no-drag]',
].join(', ');

export function startsWindowDrag(event: MouseEvent): boolean {
  if (event.button !== 0) return false;
  const target = event.target;
  if (!(target instanceof Element)) return false;
  const region = target.closest('[data-drag-region]');
  if (region === null) return false;
  const control = target.closest(NOT_DRAGGABLE);
  return control === null || !region.contains(control);
}

function onMouseDown(event: MouseEvent): void {
  if (!startsWindowDrag(event)) return;
  // The window manager takes the pointer from here; no text selection should start under it.
  event.preventDefault();
  fire('startDrag');
}

let installedOn: Document | null = null;

// One listener for the whole document, so regions work wherever and whenever they are rendered.
// Returns the function that removes it.
export function installDragRegions(doc: Document = document): () => void {
  if (installedOn !== doc) {
    installedOn?.removeEventListener('mousedown', onMouseDown);
    doc.addEventListener('mousedown', onMouseDown);
    installedOn = doc;
  }
  return () => {
    if (installedOn === doc) {
      doc.removeEventListener('mousedown', onMouseDown);
      installedOn = null;
    }
  };
}

if (windowControlsAvailable()) installDragRegions();
