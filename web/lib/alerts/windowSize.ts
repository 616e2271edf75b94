// The window's size, followed on resize.
import { useSyncExternalStore } from 'react';

export interface WinSize {
  width: number;
  height: number;
}
let last: WinSize = { width: 1024, height: 768 };

function read(): WinSize {
  if (typeof window === 'undefined') return last;
  const w = window.innerWidth || 1024;
  const h = window.innerHeight || 768;
  if (w !== last.width || h !== last.height) last = { width: w, height: h };
  return last;
}
function subscribe(fn: () => void): () => void {
  if (typeof window === 'undefined') return () => {};
  window.addEventListener('resize', fn);
  return () => window.removeEventListener('resize', fn);
}
export function useWinSize(): WinSize {
  return useSyncExternalStore(subscribe, read, read);
}
