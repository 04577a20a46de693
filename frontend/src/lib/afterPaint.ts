// Resolves once the browser has had the chance to draw what is pending. A hidden page draws no
// frames, so the wait is short in any case.
export function afterPaint(longestMs = 100): Promise<void> {
  return new Promise((resolve) => {
    const timer = setTimeout(resolve, longestMs);
    const done = () => {
      clearTimeout(timer);
      resolve();
    };
    if (typeof requestAnimationFrame === 'function') requestAnimationFrame(() => setTimeout(done, 0));
  });
}
