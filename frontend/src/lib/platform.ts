// Apple keyboards name the command key where others use Control.
let apple: boolean | undefined;

// Asked once: the platform does not change during a run, and reading it is not free.
export function isApplePlatform(): boolean {
  if (apple === undefined) {
    const platform =
      (navigator as Navigator & { userAgentData?: { platform?: string } }).userAgentData?.platform ?? navigator.platform ?? '';
    apple = /mac|iphone|ipad|ipod/i.test(platform);
  }
  return apple;
}
