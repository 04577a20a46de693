import { useCallback, useEffect, useRef, useState } from 'react';
import { subscribeToasts } from '../../lib/notify';
import type { ResolvedTheme } from '../theme';
import { prefersReducedMotion } from '../motion';
import { ToastItem } from './ToastItem';
import { addToast, emptyToastQueue, markLeaving, removeToast } from './toastQueue';

export const TOAST_LIFETIME_MS = 1600;
export const TOAST_EXIT_MS = 180;

export function ToastContainer({ theme }: { theme: ResolvedTheme }) {
  const [queue, setQueue] = useState(emptyToastQueue);
  const exitTimers = useRef(new Set<ReturnType<typeof setTimeout>>());

  useEffect(() => subscribeToasts((toast) => setQueue((state) => addToast(state, toast))), []);

  useEffect(() => {
    const timers = exitTimers.current;
    return () => {
      for (const timer of timers) clearTimeout(timer);
      timers.clear();
    };
  }, []);

  const close = useCallback((id: number) => {
    setQueue((state) => markLeaving(state, id));
    // The slot stays taken until the slide-out has finished.
    const timer = setTimeout(
      () => {
        exitTimers.current.delete(timer);
        setQueue((state) => removeToast(state, id));
      },
      prefersReducedMotion() ? 0 : TOAST_EXIT_MS,
    );
    exitTimers.current.add(timer);
  }, []);

  return (
    <section className={`toast-container toast-theme-${theme}`} aria-label="Notifications">
      {queue.shown.map((toast) => (
        <ToastItem key={toast.id} toast={toast} lifetimeMs={TOAST_LIFETIME_MS} onClose={close} />
      ))}
    </section>
  );
}
