// Whether an invitation link waits to be answered: the shared screen keeps its
// token under this key until the invitation is joined, declined or gone.
import { useSyncExternalStore } from 'react';

export const PENDING_INVITE_KEY = 'tallora.pendingInvite';

function read(): boolean {
  try {
    return typeof localStorage !== 'undefined' && !!localStorage.getItem(PENDING_INVITE_KEY);
  } catch {
    return false;
  }
}

// The key is written by this page or by another window of it; check on both and when the page comes back.
function subscribe(fn: () => void): () => void {
  if (typeof window === 'undefined') return () => {};
  const timer = setInterval(fn, 2000);
  window.addEventListener('storage', fn);
  document.addEventListener('visibilitychange', fn);
  return () => {
    clearInterval(timer);
    window.removeEventListener('storage', fn);
    document.removeEventListener('visibilitychange', fn);
  };
}

export function useInviteWaiting(): boolean {
  return useSyncExternalStore(subscribe, read, () => false);
}
