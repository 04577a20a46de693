import { afterEach, describe, expect, it, vi } from 'vitest';

afterEach(() => {
  window.sessionStorage.clear();
  window.history.replaceState(null, '', '/');
  vi.resetModules();
});

describe('HTTP carrier token', () => {
  it('moves the token from the address bar into session storage as the bridge loads', async () => {
    window.history.replaceState(null, '', '/index.html?x=1#token=0a1b2c');
    await import('./http');
    expect(window.sessionStorage.getItem('lumotern.webToken')).toBe('0a1b2c');
    expect(window.location.hash).toBe('');
    expect(window.location.pathname + window.location.search).toBe('/index.html?x=1');
  });

});
