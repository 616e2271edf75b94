// Items picked with Ctrl-click or the rubber band, in one scope at a time.
import { useSyncExternalStore } from 'react';

let scope: string | null = null;
let ids: readonly string[] = [];
let bandEndedAt = 0;
const subs = new Set<() => void>();
const emit = () => {
  for (const f of [...subs]) f();
};
export const subscribeSel = (f: () => void) => {
  subs.add(f);
  return () => void subs.delete(f);
};

export function setSel(sc: string, next: readonly string[]): void {
  scope = next.length ? sc : null;
  ids = next.length ? [...next] : [];
  emit();
}
export function toggleSel(sc: string, id: string): void {
  const cur = scope === sc ? ids : [];
  setSel(sc, cur.includes(id) ? cur.filter((x) => x !== id) : [...cur, id]);
}
export function clearSel(): void {
  if (!ids.length) return;
  scope = null;
  ids = [];
  emit();
}
export const selKeys = (sc: string): readonly string[] => (scope === sc ? ids : EMPTY);
export const isSel = (sc: string, id: string) => scope === sc && ids.includes(id);
const EMPTY: readonly string[] = [];
export function useSel(sc: string): readonly string[] {
  return useSyncExternalStore(
    subscribeSel,
    () => selKeys(sc),
    () => EMPTY,
  );
}
export const noteBandEnded = () => void (bandEndedAt = Date.now());
/** The click that ends a rubber band must not clear what it picked. */
export const bandJustEnded = () => Date.now() - bandEndedAt < 350;

/** Marks an element as part of the selection bar: clicks inside it keep the selection. */
export const SELBAR_PROPS = { dataSet: { selbar: '1' } } as const;

let installed = false;
/** Escape clears the selection; a plain click outside the bar and dialogs does too. */
export function installSelectionKeys(): void {
  if (installed || typeof window === 'undefined') return;
  installed = true;
  window.addEventListener('keydown', (e) => {
    if (e.key === 'Escape') clearSel();
  });
  window.addEventListener(
    'click',
    (e) => {
      if (!ids.length || e.ctrlKey || e.metaKey || bandJustEnded()) return;
      const el = e.target as Element | null;
      if (el?.closest?.('[data-selbar="1"],[role="dialog"],[aria-modal="true"]')) return;
      clearSel();
    },
    true,
  );
}
