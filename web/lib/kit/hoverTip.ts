// Hover tips: a label bubble after the mouse rests 1200 ms, gone 4000 ms later.
export const TIP_SHOW_MS = 1200;
export const TIP_HIDE_MS = 4000;
export const TIP_W = 240;

export interface Tip { text: string; x: number; y: number }
type Timer = ReturnType<typeof setTimeout>;

export class HoverTips {
  private pos: Tip | null = null;
  private showT: Timer | null = null;
  private hideT: Timer | null = null;
  private pressed = false;
  private lastEvent: unknown = null;
  shown: Tip | null = null;
  private listeners = new Set<(t: Tip | null) => void>();

  private clear(): void {
    if (this.showT) clearTimeout(this.showT);
    if (this.hideT) clearTimeout(this.hideT);
    this.showT = this.hideT = null;
  }
  private set(t: Tip | null): void {
    if (this.shown === t) return;
    this.shown = t;
    for (const fn of [...this.listeners]) fn(t);
  }
  private hide(): void { this.clear(); this.set(null); }

  move(text: string, x: number, y: number, event?: unknown): void {
    if (event !== undefined) {
      if (event === this.lastEvent) return; // nested pressables see one event
      this.lastEvent = event;
    }
    if (this.pos && this.pos.x === x && this.pos.y === y && this.pos.text === text) return;
    this.hide();
    const at = { text, x, y };
    this.pos = at;
    if (this.pressed) return;
    this.showT = setTimeout(() => {
      this.showT = null;
      this.set(at);
      this.hideT = setTimeout(() => { this.hideT = null; this.set(null); }, TIP_HIDE_MS);
    }, TIP_SHOW_MS);
  }
  enter(text: string, x: number, y: number, event?: unknown): void {
    this.pressed = false;
    this.move(text, x, y, event);
  }
  leave(): void { this.hide(); this.pos = null; }
  press(): void { this.pressed = true; this.hide(); this.pos = null; }
  release(): void { this.hide(); this.pos = null; }

  subscribe(fn: (t: Tip | null) => void): () => void {
    this.listeners.add(fn);
    return () => { this.listeners.delete(fn); };
  }
}

export const hoverTips = new HoverTips();

/** Where the tip row goes for a pointer at (x, y). */
export function tipPlacement(x: number, y: number, winW: number, winH: number): { left: number; top: number; above: boolean } {
  const left = Math.max(8, Math.min(x - TIP_W / 2, winW - TIP_W - 8));
  const above = winH - y <= 60;
  return { left, top: above ? y - 44 : y + 22, above };
}

interface PtrEvent { clientX?: number; clientY?: number; nativeEvent?: { clientX?: number; clientY?: number; pageX?: number; pageY?: number } }
const xy = (e: PtrEvent): [number, number] => {
  const n = e.nativeEvent ?? e;
  return [n.clientX ?? (n as { pageX?: number }).pageX ?? 0, n.clientY ?? (n as { pageY?: number }).pageY ?? 0];
};
const raw = (e: PtrEvent): unknown => e.nativeEvent ?? e;

/** Pointer handlers to spread on a pressable; nothing for an empty text. */
export function hoverTip(text: string | null | undefined, tips: HoverTips = hoverTips) {
  if (!text) return {};
  return {
    onPointerEnter: (e: PtrEvent) => { const [x, y] = xy(e); tips.enter(text, x, y, raw(e)); },
    onPointerMove: (e: PtrEvent) => { const [x, y] = xy(e); tips.move(text, x, y, raw(e)); },
    onPointerLeave: () => tips.leave(),
    onPointerDown: () => tips.press(),
    onPointerUp: () => tips.release(),
  };
}
