// Popup zoom: one remembered step for every popup, limited by the popup's width.
import { useEffect, useState } from 'react';
import { IS_WIN } from '../ui/textSize';

export const POP_ZOOM_STEPS = [1, 1.15, 1.3, 1.5, 1.75, 2] as const;
export const POP_ZOOM_KEY = 'tallora.popZoom';
export const popZoomBase = (isWin: boolean = IS_WIN): number => (isWin ? 1.15 : 1);
export const POP_ZOOM_BASE = popZoomBase();

export function offeredSteps(width: number): number[] {
  return POP_ZOOM_STEPS.filter((z) => z === 1 || z <= width / 200);
}

/** The zoom drawn at `width` for the chosen step: the largest offered step not above it. */
export function zoomFor(chosen: number, width: number): { k: number; canOut: boolean; canIn: boolean; out: number | null; in: number | null } {
  const steps = offeredSteps(width);
  let i = -1;
  steps.forEach((z, j) => { if (z <= chosen) i = j; });
  const k = i < 0 ? 1 : steps[i];
  if (i < 0) i = 0;
  const out = i > 0 ? steps[i - 1] : null;
  const inn = i < steps.length - 1 ? steps[i + 1] : null;
  return { k, canOut: out !== null, canIn: inn !== null, out, in: inn };
}

export function parseStoredZoom(text: string | null | undefined): number | null {
  if (text == null) return null;
  const n = Number(text);
  return (POP_ZOOM_STEPS as readonly number[]).includes(n) && text.trim() !== '' ? n : null;
}

type Listener = (z: number) => void;

/** Page-wide zoom choice; a choice made before the stored value is read wins. */
export class PopZoomStore {
  private chosen: number;
  private picked = false;
  private listeners = new Set<Listener>();
  constructor(base: number, private storage: Pick<Storage, 'getItem' | 'setItem'> | null) {
    this.chosen = base;
  }
  get(): number { return this.chosen; }
  /** Applies the stored value unless the user already chose. */
  load(): void {
    if (this.picked || !this.storage) return;
    let v: number | null = null;
    try { v = parseStoredZoom(this.storage.getItem(POP_ZOOM_KEY)); } catch { v = null; }
    if (v !== null && v !== this.chosen) { this.chosen = v; this.emit(); }
  }
  set(z: number): void {
    this.picked = true;
    this.chosen = z;
    try { this.storage?.setItem(POP_ZOOM_KEY, String(z)); } catch { /* storage full or off: keep in memory */ }
    this.emit();
  }
  subscribe(fn: Listener): () => void { this.listeners.add(fn); return () => { this.listeners.delete(fn); }; }
  private emit(): void { for (const fn of [...this.listeners]) fn(this.chosen); }
}

const pageStorage = (): Storage | null => {
  try { return typeof localStorage !== 'undefined' ? localStorage : null; } catch { return null; }
};
export const popZoomStore = new PopZoomStore(POP_ZOOM_BASE, pageStorage());
let loaded = false;

export function usePopZoom(width: number, store: PopZoomStore = popZoomStore) {
  const [chosen, setChosen] = useState(store.get());
  useEffect(() => {
    const off = store.subscribe(setChosen);
    if (!loaded || store !== popZoomStore) { if (store === popZoomStore) loaded = true; store.load(); }
    setChosen(store.get());
    return off;
  }, [store]);
  const z = zoomFor(chosen, width);
  return {
    k: z.k, canOut: z.canOut, canIn: z.canIn,
    zoomOut: () => { if (z.out !== null) store.set(z.out); },
    zoomIn: () => { if (z.in !== null) store.set(z.in); },
  };
}

/** Title font on Windows grows with the base zoom, to the nearest half pixel. */
export function popTitleSize<T extends { fontSize?: number; lineHeight?: number }>(style: T, isWin: boolean = IS_WIN): Partial<T> | undefined {
  if (!isWin) return undefined;
  const r = (n: number) => Math.round(n * 1.15 * 2) / 2;
  const out: Partial<T> = {};
  if (style.fontSize != null) out.fontSize = r(style.fontSize) as T['fontSize'];
  if (style.lineHeight != null) out.lineHeight = r(style.lineHeight) as T['lineHeight'];
  return out;
}
