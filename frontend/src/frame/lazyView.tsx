import { useEffect, useState, type ComponentType, type ReactNode } from 'react';

interface ViewModule<P> {
  default: ComponentType<P>;
}

// A view whose code is fetched the first time it is shown, with a placeholder until then. Not
// React.lazy under Suspense: React holds back a view that resolves within 300 ms of its fallback
// being shown, which put that floor under every first open of a section.
export function lazyView<P extends object>(load: () => Promise<ViewModule<P>>, placeholder: ReactNode): ComponentType<P> {
  let loaded: ComponentType<P> | null = null;
  let failure: { error: unknown } | null = null;
  let pending: Promise<void> | null = null;
  const start = () =>
    (pending ??= load().then(
      (module) => {
        loaded = module.default;
      },
      (error: unknown) => {
        failure = { error };
      },
    ));

  return function LazyView(props: P) {
    const [, setSettled] = useState(false);
    // Started while rendering, as early as the view is wanted; the fetch happens once.
    if (loaded === null && failure === null) void start();
    useEffect(() => {
      if (loaded !== null) return undefined;
      let mounted = true;
      void start().then(() => {
        if (mounted) setSettled(true);
      });
      return () => {
        mounted = false;
      };
    }, []);
    // A view whose code could not be fetched fails the render, as a lazy component would.
    if (failure !== null) throw failure.error;
    const View = loaded;
    return View === null ? placeholder : <View {...props} />;
  };
}
