// Marks that show which item the pane is showing, and the boxes they sit in.
import { useCallback, type ReactNode } from 'react';
import { View } from 'react-native';
import { useStore } from '../store/store';
import { useWide, useWideSelect } from '../wide/hooks';
import type { Tab } from '../wide/constants';
import { useMarkSize } from '../wide/menu';
import { DEFAULT_STAR_COLOR, MARK_INK, shadeOf, starHex, type Shade } from './palette';

export function useStarColor(): string {
  const { fullState } = useStore();
  return starHex(fullState.settings?.favStarColor ?? DEFAULT_STAR_COLOR);
}

export function useMarkColor(marked: boolean, _colour?: string | null): string | undefined {
  const star = useStarColor();
  return marked ? star : undefined;
}

export type MarkLevel = 'list' | 'group' | 'cabinet';

const LIST_ROUTES = new Set(['category', 'picklist', 'folder', 'journal', 'finance']);
const GROUP_ROUTES = new Set(['group', 'pickgroup', 'grouptasks']);
const CABINET_ROUTES = new Set(['cabinet', 'pickcabinet']);

/** How deep in the hierarchy a pane route shows an item. */
export function routeDepth(route: string | undefined): MarkLevel | null {
  if (!route) return null;
  if (LIST_ROUTES.has(route)) return 'list';
  if (GROUP_ROUTES.has(route)) return 'group';
  if (CABINET_ROUTES.has(route)) return 'cabinet';
  return null;
}

/** Whether an item shown at depth `shown` lies at or below `level`. */
export function atOrBelow(shown: MarkLevel | null, level: MarkLevel): boolean {
  if (!shown) return false;
  const order: MarkLevel[] = ['cabinet', 'group', 'list'];
  return order.indexOf(shown) >= order.indexOf(level);
}

export function useTabMarkColor(tab: Tab, level: MarkLevel): string | undefined {
  const wide = useWide();
  const star = useStarColor();
  const first = useWideSelect(useCallback((s) => s.stacks[tab][0]?.route, [tab]));
  return wide && atOrBelow(routeDepth(first), level) ? star : undefined;
}

/** Shades are not changed by marks. */
export function useMarkShade<T>(_marked: boolean, shade: T): T {
  return shade;
}

/** No selected names are shown. */
export function useSelectedName(): null {
  return null;
}

export interface MarkInsets {
  top: number;
  bottom: number;
  lead: number;
  trail: number;
}

/** Insets of the frame around a marked icon, from the box it sits in. */
export function markInsets(box: number, glyph: number, markSize: number, starScale?: number): MarkInsets {
  const h = (box - glyph) / 2 - 2;
  if (!starScale) return { top: h, bottom: h, lead: h, trail: h };
  const d = Math.round(markSize * starScale);
  const v = Math.min(h, (box - Math.max(glyph, d)) / 2 - 2);
  return { top: v, bottom: v, lead: -(Math.min(d / 2, 12) + 2), trail: h };
}

export function MarkFrame({ on, box, glyph, rtl, starScale }: { on: boolean; box: number; glyph: number; rtl?: boolean; starScale?: number }) {
  const size = useMarkSize();
  if (!on) return null;
  const m = markInsets(box, glyph, size, starScale);
  return (
    <View
      pointerEvents="none"
      style={{
        position: 'absolute',
        top: m.top,
        bottom: m.bottom,
        left: rtl ? m.trail : m.lead,
        right: rtl ? m.lead : m.trail,
        borderWidth: 1.5,
        borderColor: MARK_INK,
        borderRadius: 5,
      }}
    />
  );
}

export function ShadeBox({ shade, style, bare, children }: { shade: string | Shade; style?: unknown; bare?: boolean; children?: ReactNode }) {
  const s = typeof shade === 'string' ? shadeOf(shade) : shade;
  const fill = bare
    ? null
    : s.gradient
      ? { backgroundImage: `linear-gradient(to bottom right, ${s.gradient.join(', ')})` }
      : { backgroundColor: s.main };
  return <View style={[style as Record<string, unknown>, fill]}>{children}</View>;
}
