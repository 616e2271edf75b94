// Keeps a focused text input in view of its scroller: checked shortly after
// focus and whenever the input grows, only while it keeps the focus.
import { useCallback, useEffect, useRef, type RefObject } from 'react';
import { keepStep, pickScroller, registeredScrollers, type Box } from './keepInView';

export { MIN_BOX } from './keepInView';

interface Measurable {
  getBoundingClientRect?: () => { x: number; y: number; width: number; height: number };
}

const FOCUS_CHECKS_MS = [50, 350];
const SHRINK_AGAIN_MS = 60;

export function useKeepAboveKeyboard(ref: RefObject<unknown> | null, setHeight?: (h: number) => void, onTooSmall?: () => void) {
  const own = useRef<unknown>(null);
  const target = ref ?? own;
  const focused = useRef(false);
  const timers = useRef<ReturnType<typeof setTimeout>[]>([]);

  const check = useCallback(() => {
    if (!focused.current) return;
    const el = target.current as Measurable | null;
    const r = el?.getBoundingClientRect?.();
    if (!r) return;
    const input: Box = { x: r.x, y: r.y, w: r.width, h: r.height };
    const list = registeredScrollers();
    if (list.length === 0) return;
    const boxes: (Box | null)[] = list.map((s) => {
      let b: Box | null = null;
      s.box((x) => (b = x));
      return b;
    });
    const sc = list[pickScroller(input.x + 1, input.y + 1, boxes)];
    let top = 0;
    sc.viewTop((t) => (top = t));
    const bottom = typeof window === 'undefined' ? 0 : window.innerHeight;
    const step = keepStep(input, top, bottom, { canShrink: !!setHeight, hasTooSmall: !!onTooSmall });
    if (step.kind === 'scroll') sc.scrollBy(step.by);
    else if (step.kind === 'tooSmall') onTooSmall?.();
    else if (step.kind === 'shrink' && setHeight) {
      setHeight(step.height);
      timers.current.push(setTimeout(check, SHRINK_AGAIN_MS));
    }
  }, [target, setHeight, onTooSmall]);

  const clear = () => {
    for (const t of timers.current) clearTimeout(t);
    timers.current = [];
  };
  useEffect(() => clear, []);

  const onFocus = useCallback(() => {
    focused.current = true;
    clear();
    for (const ms of FOCUS_CHECKS_MS) timers.current.push(setTimeout(check, ms));
  }, [check]);
  const onBlur = useCallback(() => {
    focused.current = false;
    clear();
  }, []);
  const onGrow = useCallback(() => check(), [check]);

  return { ref: target, onFocus, onBlur, onGrow };
}
