// The frame every screen draws in: page background, header and scrolling
// body; for a tab screen in a wide window the side menu, the divider and the pane.
import { useEffect, useLayoutEffect, useRef, type ReactNode } from 'react';
import { ScrollView, View } from 'react-native';
import { useStore } from '../../store/store';
import { translate } from '../../i18n';
import { useScrollTop } from '../../history/useScrollTop';
import { useWide, useMenuWidth, useMenuMin } from '../../wide/hooks';
import { TabContext, PaneContext } from '../../wide/menu';
import { PaneHost, PaneEmpty } from '../../wide/PaneHost';
import { clearMenuFocus, clearPane } from '../../wide/nav';
import { markTouch, setCurrentTab, setPaneRect, setShownMenu } from '../../wide/state';
import type { Tab } from '../../wide/constants';
import { ZoomArea } from '../../zoom/area';
import { MenuTree } from '../../menuTree/MenuTree';
import { PageBackground } from './PageBackground';
import { PageHeader, type PageHeaderProps } from './PageHeader';
import { MainBar } from './MainBar';
import { MenuDivider } from './MenuDivider';
import { Watermark } from './Watermark';
import { shownMenuWidth, tabTitleKey, wideTitle } from './layout';
import { useContext } from 'react';

export interface ScreenFrameProps extends Omit<PageHeaderProps, 'navTab' | 'navMenuW' | 'bottom'> {
  /** The tab key when the screen is one of the five tab screens. */
  tab?: Tab;
  /** Header buttons of the screen (drawn at the header's trailing side). */
  undo?: boolean;
  scrollEnabled?: boolean;
  gap?: number;
  headerBottom?: ReactNode;
  split?: boolean;
  wideMenu?: ReactNode;
  jumpY?: number;
  paneKind?: string;
  children?: ReactNode;
}

const EMPTY_TAGS = new Set(['INPUT', 'TEXTAREA', 'SELECT']);

function startsInEditable(e: { target?: unknown; nativeEvent?: { target?: unknown } }): boolean {
  const el = (e.nativeEvent?.target ?? e.target) as { closest?: (s: string) => Element | null; tagName?: string } | null;
  if (!el) return false;
  if (el.tagName && EMPTY_TAGS.has(el.tagName)) return true;
  return !!el.closest?.('input,textarea,select,[contenteditable="true"],[contenteditable=""]');
}

/** A press on empty space of a tab screen closes its pane and menu focus. */
function emptyTapHandlers(tab: Tab | undefined) {
  if (!tab) return {};
  return {
    onStartShouldSetResponder: (e: never) => !startsInEditable(e),
    onResponderRelease: () => {
      clearPane(tab);
      clearMenuFocus(tab);
    },
  };
}

function Body({ form, tab, gap, scrollEnabled, jumpY, children }: { form: 'menu' | 'page'; tab?: Tab; gap: number; scrollEnabled: boolean; jumpY?: number; children?: ReactNode }) {
  const scroll = useScrollTop();
  useEffect(() => {
    if (jumpY === undefined) return;
    const id = setTimeout(() => scroll.ref.current?.scrollTo({ y: jumpY, animated: true }), 450);
    return () => clearTimeout(id);
  }, [jumpY]); // eslint-disable-line react-hooks/exhaustive-deps
  const pad = form === 'menu' ? 12 : 20;
  return (
    <View style={{ flex: 1 }}>
      <ScrollView
        ref={scroll.ref as never}
        onScroll={scroll.onScroll}
        scrollEventThrottle={scroll.scrollEventThrottle}
        scrollEnabled={scrollEnabled}
        keyboardShouldPersistTaps="handled"
        keyboardDismissMode="none"
        style={{ flex: 1 }}
        contentContainerStyle={{ padding: pad, paddingBottom: 100, flexGrow: 1 }}
      >
        <View {...emptyTapHandlers(tab)} dataSet={tab ? { dropTab: tab } : undefined} style={{ flexGrow: 1, gap }}>
          {children}
        </View>
      </ScrollView>
      {scroll.button}
    </View>
  );
}

/** Performance mark set once, when the home frame is first on screen. */
export const HOME_FRAME_MARK = 'tallora-home-frame';
let homeMarked = false;

function useHomeFrameMark(tab: Tab | undefined): void {
  useEffect(() => {
    if (homeMarked || tab !== 'index' || typeof requestAnimationFrame !== 'function' || typeof performance?.mark !== 'function') return;
    homeMarked = true;
    requestAnimationFrame(() => requestAnimationFrame(() => performance.mark(HOME_FRAME_MARK)));
  }, [tab]);
}

// Before paint, so a press on the new screen never lands in the previous tab's panes.
function useTabFocus(tab: Tab | undefined): void {
  useLayoutEffect(() => {
    if (tab) setCurrentTab(tab);
  }, [tab]);
}

function useWindowWidth(): number {
  return typeof window === 'undefined' ? 0 : window.innerWidth;
}

function useShownMenu(): { shown: number; floor: number } {
  const stored = useMenuWidth();
  const need = useMenuMin();
  useWide();
  const w = useWindowWidth();
  const r = shownMenuWidth(need, stored, w);
  useLayoutEffect(() => setShownMenu(r.shown), [r.shown]);
  return r;
}

function Pane({ tab, fallback }: { tab: Tab; fallback: ReactNode }) {
  const ref = useRef<unknown>(null);
  const measure = () => {
    const el = ref.current as { getBoundingClientRect?: () => DOMRect } | null;
    const r = el?.getBoundingClientRect?.();
    if (r) setPaneRect(r.left, r.top, r.width, r.height);
  };
  return (
    <View ref={ref as never} onLayout={measure} onStartShouldSetResponderCapture={() => { markTouch(true); return false; }}
      role="region" dataSet={{ pane: tab }}
      style={{ flex: 1, paddingTop: 12, minWidth: 0 }}>
      <PaneHost tab={tab} fallback={fallback} />
    </View>
  );
}

function TwoPane(p: ScreenFrameProps & { tab: Tab }) {
  const { tab, brand, wideMenu, children, gap = 12, scrollEnabled = true, jumpY } = p;
  const { shown, floor } = useShownMenu();
  const { t } = useStore();
  const header = brand
    ? <PageHeader {...p} brand navTab={tab} navMenuW={shown} />
    : <MainBar tab={tab} menuW={shown} />;
  const content = (
    <ZoomArea>
      <Body form="page" gap={gap} scrollEnabled={scrollEnabled}>{wideMenu}</Body>
    </ZoomArea>
  );
  let fallback: ReactNode = <PaneEmpty />;
  if (wideMenu && brand) fallback = content;
  else if (wideMenu) {
    fallback = (
      <View style={{ flex: 1 }}>
        <PageHeader {...p} paneHead cardTitle closeX={false}
          paneItemLabel={p.paneItemLabel ?? t(tabTitleKey(tab))} paneExplain={p.paneExplain ?? t('x113b.paneEmpty')} />
        {content}
      </View>
    );
  }
  return (
    <PageBackground zoom={false}>
      <View onStartShouldSetResponderCapture={() => { markTouch(false); return false; }}>{header}</View>
      <View style={{ flex: 1, flexDirection: 'row' }}>
        <TabContext.Provider value={tab}>
          <View role="navigation" aria-label={t(tabTitleKey(tab))} onStartShouldSetResponderCapture={() => { markTouch(false); return false; }} style={{ width: shown }}>
            <Body form="menu" tab={tab} gap={gap} scrollEnabled={scrollEnabled} jumpY={jumpY}>
              {children}
              <MenuTree tab={tab} />
            </Body>
          </View>
        </TabContext.Provider>
        <MenuDivider floor={floor} />
        <Pane tab={tab} fallback={fallback} />
      </View>
    </PageBackground>
  );
}

export function ScreenFrame(props: ScreenFrameProps) {
  const { tab, split = true, children, gap = 12, scrollEnabled = true, jumpY, headerBottom, title } = props;
  const wide = useWide();
  const inPane = useContext(PaneContext) !== null;
  const { lang } = useStore();
  useTabFocus(inPane ? undefined : tab);
  useHomeFrameMark(inPane ? undefined : tab);
  if (tab && split && wide && !inPane) return <TwoPane {...props} tab={tab} />;
  const shownTitle = wide && tab ? wideTitle(title ?? '', { tab, brand: props.brand, lang, englishTab: translate('en', tabTitleKey(tab)) }) : title;
  const body = <Body form="page" tab={tab} gap={gap} scrollEnabled={scrollEnabled} jumpY={jumpY}>{children}</Body>;
  return (
    <PageBackground zoom={false}>
      <PageHeader {...props} title={shownTitle} navTab={tab} bottom={headerBottom} />
      {tab ? body : <ZoomArea><Watermark />{body}</ZoomArea>}
    </PageBackground>
  );
}
