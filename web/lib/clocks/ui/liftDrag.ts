// Reordering cards by a long press and a drag: a press held 350 ms lifts the
// card; moving over another card and letting go puts it at that card's place.
// A lifted card that is not dragged drops back after 2,500 ms.
import { useCallback, useEffect, useRef, useState } from 'react';

export const LIFT_MS = 350;
export const DROP_BACK_MS = 2500;
const SLOP = 8;

type Pt = { clientX: number; clientY: number; pointerId?: number };

/** The index of the card under the point, or -1. */
export function cardAt(x: number, y: number, boxes: readonly { left: number; top: number; right: number; bottom: number }[]): number {
  return boxes.findIndex((b) => x >= b.left && x <= b.right && y >= b.top && y <= b.bottom);
}

export function useLiftDrag(ids: readonly string[], move: (id: string, index: number) => void) {
  const nodes = useRef(new Map<string, HTMLElement>());
  const [lifted, setLifted] = useState<string | null>(null);
  const [over, setOver] = useState<number>(-1);
  const timers = useRef<{ lift?: ReturnType<typeof setTimeout>; back?: ReturnType<typeof setTimeout> }>({});
  const idsRef = useRef(ids);
  idsRef.current = ids;

  const clear = () => {
    if (timers.current.lift) clearTimeout(timers.current.lift);
    if (timers.current.back) clearTimeout(timers.current.back);
    timers.current = {};
  };
  useEffect(() => clear, []);

  const boxes = () => idsRef.current.map((id) => nodes.current.get(id)?.getBoundingClientRect() ?? { left: 0, top: 0, right: -1, bottom: -1 });

  const register = useCallback(
    (id: string) => (el: unknown) => {
      if (el && (el as HTMLElement).getBoundingClientRect) nodes.current.set(id, el as HTMLElement);
      else nodes.current.delete(id);
    },
    [],
  );

  const handlers = (id: string) => ({
    onPointerDown: (e: Pt) => {
      clear();
      const start = { x: e.clientX, y: e.clientY };
      let up = false;
      let dragging = false;
      const cleanup = () => {
        window.removeEventListener('pointermove', onMove);
        window.removeEventListener('pointerup', onUp);
        window.removeEventListener('pointercancel', onUp);
      };
      const onMove = (m: PointerEvent) => {
        if (dragging) return setOver(cardAt(m.clientX, m.clientY, boxes()));
        if (timers.current.lift && Math.hypot(m.clientX - start.x, m.clientY - start.y) > SLOP) {
          // Moved before the lift: not a reorder.
          clearTimeout(timers.current.lift);
          timers.current.lift = undefined;
          cleanup();
        }
      };
      const onUp = (u: PointerEvent) => {
        up = true;
        cleanup();
        if (timers.current.lift) {
          clearTimeout(timers.current.lift);
          timers.current.lift = undefined;
          return;
        }
        if (!dragging) return;
        const to = cardAt(u.clientX, u.clientY, boxes());
        const from = idsRef.current.indexOf(id);
        if (to >= 0 && to !== from) {
          move(id, to);
          setLifted(null);
          setOver(-1);
          clear();
          return;
        }
        // Let go without a move: the card stays lifted a moment, then drops back.
        timers.current.back = setTimeout(() => {
          setLifted(null);
          setOver(-1);
        }, DROP_BACK_MS);
      };
      window.addEventListener('pointermove', onMove);
      window.addEventListener('pointerup', onUp);
      window.addEventListener('pointercancel', onUp);
      timers.current.lift = setTimeout(() => {
        timers.current.lift = undefined;
        if (up) return;
        dragging = true;
        setLifted(id);
      }, LIFT_MS);
    },
  });

  return { register, handlers, lifted, over };
}
