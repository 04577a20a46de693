// The one way any part of the interface raises a toast. The frame renders what is published here.
export type ToastKind = 'success' | 'error' | 'warning' | 'info';

export interface ToastMessage {
  id: number;
  kind: ToastKind;
  text: string;
}

type ToastListener = (toast: ToastMessage) => void;

const listeners = new Set<ToastListener>();
let nextId = 1;

function publish(kind: ToastKind, text: string): void {
  const toast: ToastMessage = { id: nextId++, kind, text };
  for (const listener of listeners) listener(toast);
}

export const notify = {
  success: (text: string) => publish('success', text),
  error: (text: string) => publish('error', text),
  warning: (text: string) => publish('warning', text),
  info: (text: string) => publish('info', text),
};

// Returns the function that removes the listener.
export function subscribeToasts(listener: ToastListener): () => void {
  listeners.add(listener);
  return () => {
    listeners.delete(listener);
  };
}
