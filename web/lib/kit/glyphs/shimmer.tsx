// A glyph or text that shimmers silver and gold, growing a little, when it comes into view.
import { useEffect, useRef, useState, type ReactElement } from 'react';
import { Text, View } from 'react-native';
import { Icon, type IconName } from '../icons/Icon';

export const SHIMMER_MS = 1000;
export const SHIMMER_SILVER = '#D6DCE2';
export const SHIMMER_GOLD = '#E3B94A';
export const SPARKLE = '#FFF6D5';
export const SHIMMER_SCALE = 1.18;
export const SHIMMER_CHECK_MS = 250;
export const TEXT_SHIMMER_DELAY = 1200;

const easeInOut = (p: number) => (p < 0.5 ? 2 * p * p : 1 - (-2 * p + 2) ** 2 / 2);
const clamp01 = (x: number) => Math.max(0, Math.min(1, x));
// Fully shown from b to c, fading in from a and out to d.
const plateau = (e: number, a: number, b: number, c: number, d: number) =>
  e <= a || e >= d ? 0 : e < b ? (e - a) / (b - a) : e <= c ? 1 : (d - e) / (d - c);

export interface ShimmerFrame { own: number; silver: number; gold: number; scale: number; sparkle: number }

/** The look of one shimmer at the fraction p of its time. */
export function shimmerFrame(p: number): ShimmerFrame {
  const e = easeInOut(clamp01(p));
  return {
    own: e < 0.2 ? 1 - e / 0.2 : e > 0.8 ? (e - 0.8) / 0.2 : 0,
    silver: plateau(e, 0.15, 0.2, 0.4, 0.48),
    gold: plateau(e, 0.47, 0.55, 0.8, 0.86),
    scale: 1 + (SHIMMER_SCALE - 1) * Math.sin(Math.PI * e),
    sparkle: Math.sin(Math.PI * e),
  };
}

const REST: ShimmerFrame = { own: 1, silver: 0, gold: 0, scale: 1, sparkle: 0 };

/** Runs `times` shimmers in a row; returns the frame to draw. */
function useShimmerRun(): [ShimmerFrame, (times: number) => void] {
  const [frame, setFrame] = useState<ShimmerFrame>(REST);
  const raf = useRef<number | null>(null);
  useEffect(() => () => { if (raf.current != null) cancelAnimationFrame(raf.current); }, []);
  const run = (times: number) => {
    if (raf.current != null) cancelAnimationFrame(raf.current);
    const start = performance.now();
    const total = SHIMMER_MS * Math.max(1, times);
    const step = (now: number) => {
      const t = now - start;
      if (t >= total) {
        raf.current = null;
        setFrame(REST);
        return;
      }
      setFrame(shimmerFrame((t % SHIMMER_MS) / SHIMMER_MS));
      raf.current = requestAnimationFrame(step);
    };
    raf.current = requestAnimationFrame(step);
  };
  return [frame, run];
}

function inWindow(el: Element | null): boolean {
  if (!el || typeof window === 'undefined') return false;
  const r = el.getBoundingClientRect();
  return r.width > 0 && r.bottom > 0 && r.right > 0 && r.top < window.innerHeight && r.left < window.innerWidth;
}

export interface ShimmerIconProps {
  name?: IconName;
  size?: number;
  color?: string;
  onShimmer?: () => void;
  times?: number;
  active?: boolean;
  /** Draws the glyph in a colour, in place of the named icon. */
  render?: (color: string) => ReactElement;
}

export function ShimmerIcon({ name = 'flash', size = 24, color = '#111111', onShimmer, times = 1, active = true, render }: ShimmerIconProps) {
  const ref = useRef<HTMLElement | null>(null);
  const [frame, run] = useShimmerRun();
  const seen = useRef(false);
  const latest = useRef({ onShimmer, times });
  latest.current = { onShimmer, times };

  useEffect(() => {
    if (!active) {
      seen.current = false;
      return;
    }
    const check = () => {
      if (typeof document !== 'undefined' && document.visibilityState === 'hidden') return;
      const now = inWindow(ref.current);
      if (now && !seen.current) {
        latest.current.onShimmer?.();
        run(latest.current.times);
      }
      seen.current = now;
    };
    check();
    const timer = setInterval(check, SHIMMER_CHECK_MS);
    // Back in the foreground counts as coming into view again.
    const onVisible = () => {
      if (document.visibilityState === 'hidden') seen.current = false;
    };
    document.addEventListener('visibilitychange', onVisible);
    return () => {
      clearInterval(timer);
      document.removeEventListener('visibilitychange', onVisible);
    };
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [active]);

  const draw = (c: string) => (render ? render(c) : <Icon name={name} size={size} color={c} />);
  const layer = { position: 'absolute', top: 0, left: 0, right: 0, bottom: 0, alignItems: 'center', justifyContent: 'center' } as const;
  return (
    <View ref={ref as never} style={{ width: size, height: size, transform: [{ scale: frame.scale }] }}>
      <View style={[layer, { opacity: frame.own }]}>{draw(color)}</View>
      {frame.silver > 0 ? <View style={[layer, { opacity: frame.silver }]}>{draw(SHIMMER_SILVER)}</View> : null}
      {frame.gold > 0 ? <View style={[layer, { opacity: frame.gold }]}>{draw(SHIMMER_GOLD)}</View> : null}
      {frame.sparkle > 0 ? (
        <View pointerEvents="none" style={{ position: 'absolute', top: -size / 4, end: -size / 4, opacity: frame.sparkle }}>
          <Icon name="sparkles" size={size / 2} color={SPARKLE} />
        </View>
      ) : null}
    </View>
  );
}

export interface ShimmerTextProps {
  text: string;
  /** A change of this value starts a shimmer 1200 ms later. */
  trigger?: unknown;
  color?: string;
  style?: Record<string, unknown>;
}

export function ShimmerText({ text, trigger, color = '#111111', style }: ShimmerTextProps) {
  const [frame, run] = useShimmerRun();
  const first = useRef(true);
  useEffect(() => {
    if (first.current) {
      first.current = false;
      return;
    }
    const t = setTimeout(() => run(1), TEXT_SHIMMER_DELAY);
    return () => clearTimeout(t);
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [trigger]);
  const over = { position: 'absolute', top: 0, start: 0 } as const;
  return (
    <View style={{ transform: [{ scale: frame.scale }], alignSelf: 'flex-start' }}>
      <Text style={[style, { color, opacity: frame.own }]}>{text}</Text>
      {frame.silver > 0 ? <Text aria-hidden style={[style, over, { color: SHIMMER_SILVER, opacity: frame.silver }]}>{text}</Text> : null}
      {frame.gold > 0 ? <Text aria-hidden style={[style, over, { color: SHIMMER_GOLD, opacity: frame.gold }]}>{text}</Text> : null}
    </View>
  );
}
