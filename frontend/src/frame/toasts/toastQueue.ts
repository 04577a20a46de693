import type { ToastMessage } from '../../lib/notify';

export const MAX_VISIBLE_TOASTS = 4;

export interface ShownToast extends ToastMessage {
  leaving: boolean;
}

// `shown` is newest first; a leaving toast keeps its slot until it is removed.
export interface ToastQueueState {
  shown: ShownToast[];
  waiting: ToastMessage[];
}

export const emptyToastQueue: ToastQueueState = { shown: [], waiting: [] };

export function addToast(state: ToastQueueState, toast: ToastMessage): ToastQueueState {
  if (state.shown.length < MAX_VISIBLE_TOASTS) {
    return { ...state, shown: [{ ...toast, leaving: false }, ...state.shown] };
  }
  return { ...state, waiting: [...state.waiting, toast] };
}

export function markLeaving(state: ToastQueueState, id: number): ToastQueueState {
  const target = state.shown.find((toast) => toast.id === id);
  if (!target || target.leaving) return state;
  return {
    ...state,
    shown: state.shown.map((toast) => (toast.id === id ? { ...toast, leaving: true } : toast)),
  };
}

export function removeToast(state: ToastQueueState, id: number): ToastQueueState {
  if (!state.shown.some((toast) => toast.id === id)) return state;
  const remaining = state.shown.filter((toast) => toast.id !== id);
  const [next, ...stillWaiting] = state.waiting;
  if (!next) return { ...state, shown: remaining };
  return { shown: [{ ...next, leaving: false }, ...remaining], waiting: stillWaiting };
}
