import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { installDragRegions, isMaximised, quit, startsWindowDrag, toggleMaximise, windowControlsAvailable } from './window';

function installWindowHost(answer: (op: string) => unknown = () => undefined): ReturnType<typeof vi.fn> {
  const postMessage = vi.fn(async (op: string) => answer(op));
  Object.assign(window, { webkit: { messageHandlers: { lumoternWindow: { postMessage } } } });
  return postMessage;
}

function press(target: Element, button = 0): MouseEvent {
  const event = new MouseEvent('mousedown', { button, bubbles: true, cancelable: true });
  target.dispatchEvent(event);
  return event;
}

beforeEach(() => {
  document.body.innerHTML = `
    <header data-drag-region>
      <span id="title">Lumotern</span>
      <button id="close"><svg id="icon"></svg></button>
      <input id="search" />
      <div data-no-drag><span id="menu-entry">Project</span></div>
    </header>
    <main id="content"></main>`;
});

afterEach(() => {
  Reflect.deleteProperty(window, 'webkit');
});

describe('in the browser', () => {
  it('offers no window controls and does nothing', async () => {
    expect(windowControlsAvailable()).toBe(false);
    await expect(isMaximised()).resolves.toBe(false);
    expect(() => {
      toggleMaximise();
      quit();
    }).not.toThrow();
  });
});

describe('in the desktop window', () => {
  it('asks the window channel', async () => {
    const post = installWindowHost((op) => (op === 'isMaximised' ? true : undefined));
    expect(windowControlsAvailable()).toBe(true);
    await expect(isMaximised()).resolves.toBe(true);
    quit();
    expect(post.mock.calls.map(([op]) => op)).toEqual(['isMaximised', 'quit']);
  });

  it('rejects a failed maximised question with its message text', async () => {
    installWindowHost(() => {
      throw new Error('window gone');
    });
    await expect(isMaximised()).rejects.toBe('window gone');
  });
});

describe('drag regions', () => {
  it.each([
    ['bare region', '#title', 0, true],
    ['secondary button', '#title', 2, false],
    ['button', '#close', 0, false],
    ['icon inside a button', '#icon', 0, false],
    ['input', '#search', 0, false],
    ['element marked data-no-drag', '#menu-entry', 0, false],
    ['outside any region', '#content', 0, false],
  ])('press on %s', (_name, selector, button, drags) => {
    const event = new MouseEvent('mousedown', { button });
    Object.defineProperty(event, 'target', { value: document.querySelector(selector) });
    expect(startsWindowDrag(event)).toBe(drags);
  });

  it('asks the host to drag from the one document listener until removed', () => {
    const post = installWindowHost();
    const remove = installDragRegions();
    const onRegion = press(document.querySelector('#title')!);
    press(document.querySelector('#close')!);
    expect(onRegion.defaultPrevented).toBe(true);
    expect(post.mock.calls.map(([op]) => op)).toEqual(['startDrag']);
    remove();
    press(document.querySelector('#title')!);
    expect(post).toHaveBeenCalledTimes(1);
  });
});
