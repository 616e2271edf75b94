// Long lists draw a few items at once and the rest over the next frames.
import { useEffect, useState } from 'react';

export function useProgressive(total: number, first = 8, step = 6): number {
  const [count, setCount] = useState(() => Math.min(total, first));
  useEffect(() => {
    if (count >= total) return;
    const grow = () => setCount((c) => Math.min(total, c + step));
    if (typeof requestAnimationFrame === 'function') {
      const id = requestAnimationFrame(grow);
      return () => cancelAnimationFrame(id);
    }
    const t = setTimeout(grow, 16);
    return () => clearTimeout(t);
  }, [count, total, step]);
  return Math.min(count, total);
}

/** Scroll views never hide the keyboard when dragged. */
export const DISMISS_ON_DRAG = 'none';
