// The timed flash popup: at most one, a newer one replaces it.
export interface Flash {
  id: number;
  title: string;
  body: string;
  ms: number;
}

let shown: Flash | null = null;
let counter = 0;
const listeners = new Set<() => void>();
const emit = () => {
  for (const fn of [...listeners]) fn();
};

export function flashPop(title: string, body: string, ms = 2500): void {
  shown = { id: ++counter, title, body, ms };
  emit();
}
export function currentFlash(): Flash | null {
  return shown;
}
/** Ends the flash with this id; an older flash's timer never ends a newer one. */
export function endFlash(id: number): void {
  if (!shown || shown.id !== id) return;
  shown = null;
  emit();
}
export function subscribeFlash(fn: () => void): () => void {
  listeners.add(fn);
  return () => void listeners.delete(fn);
}
