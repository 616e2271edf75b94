// A screen of cards with the chosen card's content beside them (two
// columns), in their place (one) or opened inline within the cards (none).
import { createContext, isValidElement, useCallback, useContext, useMemo, useRef, useState, type ReactNode } from 'react';
import { Pressable, ScrollView, Text, View } from 'react-native';
import { useT } from '../i18n';
import { useStore } from '../store/store';
import { INK } from '../theme/palette';
import { hoverTip } from '../kit/hoverTip';
import { FrameIcon } from '../kit/FrameIcon';
import { HeaderIcon } from '../kit/frame/HeaderButtons';
import { DIVIDER_W } from './constants';
import { useMenuMin, useWide } from './hooks';
import { PaneContext } from './menu';
import { nav } from './nav';
import { paneScreenFor } from './paneScreens';
import { SplitCardContext, SplitContentContext, SplitHostContext, type SplitHost } from './split';
import {
  SPLIT_HEAD_H, SPLIT_MIN_CONTENT, SPLIT_TOP, clampCards, cycleSplitView, getSplitCards, setInlineOpen, isInlineOpen,
  setSplitCards, setSplitNarrow, useDeviceKind, useSplitCardsPercent, useSplitView, scrollModePhone, scrollModeTablet,
  type SplitViewKind,
} from './splitViews';

export const GRIP_COLOR = '#9A927C';
const PASSED_GREY = '#9AA0A6';

/** Smallest cards column. */
export const splitFloor = (menuMin: number): number => Math.max(200, menuMin);

/** Whether two columns cannot fit in a split `w` wide. */
export const splitTooNarrow = (w: number, floor: number): boolean => w > 0 && w < floor + SPLIT_MIN_CONTENT;

/** Width of the cards column. */
export function cardsWidth(w: number, floor: number, percent: number): number {
  return Math.round(Math.min(w - SPLIT_MIN_CONTENT, Math.max(floor, (w * percent) / 100)));
}

/** Allowed range of the cards percentage in a split `d` wide. */
export function percentRange(d: number, floor: number): [number, number] {
  const lo = (floor / d) * 100;
  const hi = ((d - SPLIT_MIN_CONTENT) / d) * 100;
  return d > 0 && lo <= hi ? [lo, hi] : [20, 80];
}

/** The percentage while the divider is dragged by dx from its start. */
export function dragPercent(start: number, dx: number, d: number, floor: number, cardsOnRight: boolean): number {
  const [lo, hi] = percentRange(d, floor);
  const raw = start + ((cardsOnRight ? -dx : dx) / d) * 100;
  return clampCards(Math.min(hi, Math.max(lo, raw)));
}

/** Which route a card key shows as content. */
export function splitRouteOf(key: string): { route: string; id: string } | null {
  const m = /^([a-z]):(.+)$/.exec(key);
  if (!m) return null;
  if (m[1] === 'c') return { route: 'category', id: m[2] };
  if (m[1] === 'f') return { route: 'folder', id: m[2] };
  return null;
}

export interface SplitCtl {
  selected: string | null;
  open: string | null;
  tap: (key: string) => void;
  close: () => void;
  unselect: () => void;
  host: { sel: string | null; tap: (key: string) => void; isOpen: (key: string) => boolean; setOpen: (key: string, open: boolean) => void };
}

export function useSplitCards(): SplitCtl {
  const [selected, setSelected] = useState<string | null>(null);
  const [opened, setOpened] = useState<ReadonlySet<string>>(new Set());
  const tap = useCallback((key: string) => setSelected((s) => (s === key ? null : key)), []);
  const close = useCallback(() => setSelected(null), []);
  const setOpen = useCallback((key: string, open: boolean) => setOpened((o) => {
    if (open === o.has(key)) return o;
    const n = new Set(o);
    if (open) n.add(key);
    else n.delete(key);
    return n;
  }), []);
  return useMemo(() => ({
    selected, open: selected, tap, close, unselect: close,
    host: { sel: selected, tap, isOpen: (k: string) => opened.has(k), setOpen },
  }), [selected, opened, tap, close, setOpen]);
}

const ViewContext = createContext<SplitViewKind | null>(null);
export const ScrollModeOverride = createContext<boolean | null>(null);
export const ListInlineBlock = createContext(false);

export function useScrollMode(): boolean {
  const override = useContext(ScrollModeOverride);
  const kind = useDeviceKind();
  const { fullState } = useStore();
  if (override !== null) return override;
  if (kind === 'computer') return false;
  return kind === 'phone' ? scrollModePhone(fullState.settings as never) : scrollModeTablet(fullState.settings as never);
}

export function useListInline(): boolean {
  const blocked = useContext(ListInlineBlock);
  const override = useContext(ScrollModeOverride);
  return !blocked && override === true;
}

/** One card's press and mark; in the cards-only view folders and drawers are not chosen. */
export function SplitCard({ id, ctl, children }: { id: string; ctl: SplitCtl; children?: ReactNode }) {
  const view = useContext(ViewContext);
  const passive = view === 'none' && /^[gk]:/.test(id);
  const value = useMemo(() => (passive ? { press: () => {}, marked: false } : { press: () => ctl.tap(id), marked: ctl.selected === id }), [passive, ctl, id]);
  return <SplitCardContext.Provider value={value}>{children}</SplitCardContext.Provider>;
}

/** A list, folder, drawer or card screen drawn as split content, reading its id as inside a pane. */
export function SplitScreen({ route, id }: { route: string; id: string }) {
  const Screen = paneScreenFor(route);
  const entry = useMemo(() => ({ key: `split-${route}-${id}`, route, params: { id } }), [route, id]);
  if (!Screen) return null;
  return <PaneContext.Provider value={entry}><Screen /></PaneContext.Provider>;
}

export function SplitScroll({ children }: { children?: ReactNode }) {
  return <ScrollView style={{ flex: 1 }} contentContainerStyle={{ padding: SPLIT_TOP, paddingTop: 0, paddingBottom: 100 }}>{children}</ScrollView>;
}

function BackRow({ onPress }: { onPress: () => void }) {
  const t = useT();
  const { rtl } = useStore();
  const label = t('category.back');
  return (
    <Pressable accessibilityRole="button" aria-label={label} onPress={onPress} {...hoverTip(label)}
      style={{ minHeight: 40, flexDirection: 'row', alignItems: 'center', gap: 6, paddingHorizontal: SPLIT_TOP }}>
      <FrameIcon name={rtl ? 'chevron-forward' : 'chevron-back'} size={24} color={INK.primary} />
      <Text style={{ fontSize: 16, color: INK.primary }}>{label}</Text>
    </Pressable>
  );
}

type Ptr = { clientX: number; pointerId: number; currentTarget: { setPointerCapture?: (id: number) => void } };

/** The divider between the cards and the content. */
export function KamhatzDivider({ handlers }: { handlers: Record<string, unknown> }) {
  const t = useT();
  const label = t('x147d.dragLine');
  return (
    <View style={{ width: DIVIDER_W, alignSelf: 'stretch', alignItems: 'center', justifyContent: 'center' }}>
      <View style={{ position: 'absolute', top: 0, bottom: 0, width: 2, backgroundColor: INK.border }} />
      <View role="slider" aria-label={label} accessibilityRole="adjustable" {...hoverTip(label)} {...handlers}
        style={{ width: DIVIDER_W, height: 64, alignItems: 'center', justifyContent: 'center', cursor: 'col-resize', touchAction: 'none' }}>
        <View style={{ width: 6, height: 44, borderRadius: 3, backgroundColor: GRIP_COLOR }} />
      </View>
    </View>
  );
}

function useDividerDrag(width: number, floor: number) {
  const start = useRef<{ x: number; p: number } | null>(null);
  const rtl = () => typeof document !== 'undefined' && document.documentElement.dir === 'rtl';
  const end = () => {
    if (!start.current) return;
    start.current = null;
    setSplitCards(getSplitCards(), true);
  };
  return {
    onPointerDown: (e: Ptr) => {
      e.currentTarget.setPointerCapture?.(e.pointerId);
      start.current = { x: e.clientX, p: getSplitCards() };
    },
    onPointerMove: (e: Ptr) => {
      const s = start.current;
      if (!s || width <= 0) return;
      setSplitCards(dragPercent(s.p, e.clientX - s.x, width, floor, rtl()));
    },
    onPointerUp: end,
    onPointerCancel: end,
  };
}

/** A split inside a pane: the cards width and the divider's handlers for a measured box. */
export function useInnerSplit() {
  const [box, setBox] = useState(0);
  const [cards, setCards] = useState(0);
  const floor = splitFloor(useMenuMin());
  const percent = useSplitCardsPercent();
  const handlers = useDividerDrag(box, floor);
  return {
    cardsW: box > 0 ? cardsWidth(box, floor, percent) : cards,
    onBoxLayout: (e: { nativeEvent: { layout: { width: number } } }) => setBox(e.nativeEvent.layout.width),
    onCardsLayout: (e: { nativeEvent: { layout: { width: number } } }) => setCards(e.nativeEvent.layout.width),
    handlers,
  };
}

export interface SplitViewProps {
  ctl: SplitCtl;
  cards: ReactNode;
  content?: ReactNode;
  scrollEnabled?: boolean;
  screen: string;
}

export function SplitView({ ctl, cards, content, scrollEnabled = true, screen }: SplitViewProps) {
  const t = useT();
  const [w, setW] = useState(0);
  const floor = splitFloor(useMenuMin());
  const view = useSplitView(screen);
  const percent = useSplitCardsPercent();
  const narrow = splitTooNarrow(w, floor);
  setSplitNarrow(screen, narrow);
  const handlers = useDividerDrag(w, floor);
  const single = narrow || view === 'one';
  const hasContent = content !== null && content !== undefined && content !== false;
  const onLayout = (e: { nativeEvent: { layout: { width: number } } }) => setW(e.nativeEvent.layout.width);
  const contentCtx = useMemo(() => ({ close: ctl.close, headH: SPLIT_HEAD_H }), [ctl.close]);
  const selHost: SplitHost = useMemo(() => ({ sel: ctl.selected, tap: ctl.tap }), [ctl.selected, ctl.tap]);
  const noneHost: SplitHost = useMemo(() => ({
    sel: ctl.selected,
    tap: (key: string) => {
      if (key.startsWith('c:')) setInlineOpen(key, !isInlineOpen(key));
      else if (key.startsWith('f:')) nav.push('/folder/' + encodeURIComponent(key.slice(2)));
      else ctl.tap(key);
    },
  }), [ctl]);
  const cardsScroll = (host: SplitHost) => (
    <SplitHostContext.Provider value={host}>
      <ScrollView scrollEnabled={scrollEnabled} style={{ flex: 1 }} contentContainerStyle={{ padding: SPLIT_TOP, paddingBottom: 100 }}>{cards}</ScrollView>
    </SplitHostContext.Provider>
  );
  let body: ReactNode;
  if (view === 'none' && !hasContent) {
    body = (
      <ViewContext.Provider value="none">
        <ScrollModeOverride.Provider value={true}>{cardsScroll(noneHost)}</ScrollModeOverride.Provider>
      </ViewContext.Provider>
    );
  } else if ((single || view === 'none') && hasContent) {
    const isScreen = isValidElement(content) && content.type === SplitScreen;
    body = (
      <SplitContentContext.Provider value={contentCtx}>
        <View style={{ flex: 1, paddingTop: SPLIT_TOP }}>
          {!isScreen ? <BackRow onPress={ctl.close} /> : null}
          {content}
        </View>
      </SplitContentContext.Provider>
    );
  } else if (single) {
    body = <ViewContext.Provider value={view}>{cardsScroll(selHost)}</ViewContext.Provider>;
  } else {
    const cw = w > 0 ? cardsWidth(w, floor, percent) : undefined;
    body = (
      <View style={{ flex: 1, flexDirection: 'row' }}>
        <View style={cw !== undefined ? { width: cw } : { width: `${percent}%` }}
          onStartShouldSetResponder={() => true} onResponderRelease={ctl.unselect}>
          <ViewContext.Provider value={view}>{cardsScroll(selHost)}</ViewContext.Provider>
        </View>
        <KamhatzDivider handlers={handlers} />
        <View style={{ flex: 1, paddingTop: SPLIT_TOP, minWidth: 0 }}>
          <SplitContentContext.Provider value={contentCtx}>
            {hasContent ? content : (
              <View style={{ flex: 1, alignItems: 'center', justifyContent: 'center', padding: 24 }}>
                <Text style={{ fontSize: 16, color: INK.placeholder, textAlign: 'center' }}>{t('x125m.paneHint')}</Text>
              </View>
            )}
          </SplitContentContext.Provider>
        </View>
      </View>
    );
  }
  return <View style={{ flex: 1 }} onLayout={onLayout}>{body}</View>;
}

/** Header button that cycles the screen's view; only in the wide layout. */
export function SplitWindowsIcon({ screen, color }: { screen: string; color?: string }) {
  const t = useT();
  const wide = useWide();
  const view = useSplitView(screen);
  if (!wide) return null;
  return <HeaderIcon name="swap-horizontal" label={t('x148d.switchView') + ' \u2013 ' + t('x148d.view_' + view)} onPress={() => cycleSplitView(screen, t)} color={color} />;
}

/** The same, drawn disabled on a narrow window. */
export function SplitSwapDropIcon({ screen, color }: { screen: string; color?: string }) {
  const t = useT();
  const wide = useWide();
  const view = useSplitView(screen);
  if (wide) return <SplitWindowsIcon screen={screen} color={color} />;
  return <HeaderIcon name="swap-horizontal" disabled color={PASSED_GREY} label={t('x148d.switchView') + ' \u2013 ' + t('x148c.workNotHere')} />;
}
