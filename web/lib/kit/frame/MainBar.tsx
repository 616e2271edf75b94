// The home bar: back and forward, logo and title, the navigation bar and the
// header buttons. Buttons that do not fit fold into the "more" drop-down;
// when even that is not enough the bar takes its compact form.
import { useLayoutEffect, useRef, useState } from 'react';
import { anyPinged } from '../../shares/pings';
import { Pressable, Text, View } from 'react-native';
import { useT } from '../../i18n';
import { useStore } from '../../store/store';
import { showItemInfo } from '../../alerts/itemMenu';
import { INK } from '../../theme/palette';
import { useWide } from '../../wide/hooks';
import { nav } from '../../wide/nav';
import { setNavPaneX } from '../../wide/state';
import { usePaneStack, useCurrentTab } from '../../wide/hooks';
import { useCoresMode } from '../../wide/coresView';
import type { Tab } from '../../wide/constants';
import { hoverTip } from '../hoverTip';
import { HeaderIcon, TopBackFwd, UndoRedo } from './HeaderButtons';
import { MoreMenu } from './MoreMenu';
import { NavBar, NavMenuButton } from './NavBar';
import { foldFor, tabTitleKey, type Foldable } from './layout';
import { FRAME_LINE, HEAD_BOX, LOGO_BG, LOGO_CORNER, NAV_WIDTH, PH_TAP, PH127, TITLE_SIZES } from './measures';
import { HeaderFill } from './HeaderFill';
import { useInviteWaiting } from './inviteWaiting';

const TAB_ICONS: Record<Tab, string> = { index: 'home', cabinets: 'folder', groups: 'albums', categories: 'reader', tasks: 'task' };
const GAP = 0;
const PAD = 10;
const SECTION_GAP = 12;

export function Logo({ side }: { side: number }) {
  const t = useT();
  const label = t('appName.name');
  return (
    <Pressable accessibilityRole="button" aria-label={label} onPress={() => nav.home()} {...hoverTip(label)}
      style={{ width: side, height: side, borderRadius: side * LOGO_CORNER, backgroundColor: LOGO_BG, alignItems: 'center', justifyContent: 'center' }}>
      <Text aria-hidden style={{ color: '#EBCF7E', fontSize: side * 0.58, lineHeight: side * 0.7, fontWeight: '800' }}>T</Text>
    </Pressable>
  );
}

export interface MainBarProps {
  tab?: Tab;
  menuW?: number;
  hamburger?: boolean;
  starLine?: boolean;
  onAdd?: () => void;
  addLabel?: string;
  onInfo?: () => void;
}

export function MainBar({ tab: tabProp, hamburger, onAdd, addLabel, onInfo }: MainBarProps) {
  const t = useT();
  const wide = useWide();
  const { fullState, appColor, updateSettings } = useStore();
  const inviteWaiting = useInviteWaiting();
  const current = useCurrentTab();
  const tab = tabProp ?? current;
  const cores = useCoresMode();
  const stack = usePaneStack(tab);
  const sharedShown = wide && stack[0]?.route === 'shared';
  // News from other members marks the shared button.
  const sharedNews = anyPinged(fullState);
  const [rowW, setRowW] = useState(0);
  const [startW, setStartW] = useState(0);
  const navRef = useRef<unknown>(null);

  const name = (fullState.settings?.name ?? '').trim().split(/\s+/)[0] ?? '';
  const info = onInfo ?? (() => showItemInfo({ title: t('x148b.homeInfoTitle'), body: t('x148b.homeInfo') }));
  const add = onAdd;
  const present: Foldable[] = ['archive', 'recent', 'info', 'search', ...(add ? (['add'] as const) : [])];
  // Undo, redo (two round buttons), shared, more and settings stay in the row.
  // Undo and redo, shared, more and settings always stay in the row.
  const fixed = startW + NAV_WIDTH + 2 * PAD + 2 * SECTION_GAP + 2 * (HEAD_BOX - 4) + 6 + 3 * (HEAD_BOX + GAP);
  const fold = wide && rowW > 0 && startW > 0 ? foldFor(rowW, fixed, HEAD_BOX + GAP, present) : { folded: [] as Foldable[], compact: !wide };
  const compact = !wide || fold.compact;
  const folded = new Set(fold.folded);
  const s = wide ? { box: HEAD_BOX, icon: 31 } : { box: PH_TAP, icon: 24 };
  const logo = Math.round((wide ? 40 : 30) * (wide ? 1 : PH127.logo));
  const color = INK.primary;

  useLayoutEffect(() => {
    const el = navRef.current as { getBoundingClientRect?: () => DOMRect } | null;
    if (!wide || compact || !el?.getBoundingClientRect) return;
    const r = el.getBoundingClientRect();
    setNavPaneX(document.documentElement.dir === 'rtl' ? r.right : r.left);
  });

  const titleBlock = (
    <View style={{ flexShrink: 1, minWidth: 0 }}>
      <Text numberOfLines={1} style={{ fontSize: wide ? TITLE_SIZES.wide.title : TITLE_SIZES.narrow.title, fontWeight: '800', color }}>{t('x148b.edition')}</Text>
      {name ? <Text numberOfLines={1} style={{ fontSize: TITLE_SIZES.subtitle, color }}>{name}</Text> : null}
    </View>
  );
  const start = (
    <View
      // Measured at its natural width: in the compact form it may shrink, and that width would mislead the folding.
      onLayout={(e: { nativeEvent: { layout: { width: number } } }) => { if (!compact) setStartW(Math.ceil(e.nativeEvent.layout.width)); }}
      style={{ flexDirection: 'row', alignItems: 'center', gap: wide ? 10 : 8, flexShrink: compact ? 1 : 0, minWidth: 0 }}>
      <TopBackFwd box={s.box} />
      <Logo side={logo} />
      {titleBlock}
    </View>
  );
  const more = <MoreMenu narrow={!wide} wideBrand={wide && !compact} folded={compact ? ['archive', 'recent', 'info', 'add', 'search'] : fold.folded} onAdd={add} onInfo={info} color={color} />;
  const openSettings = () => {
    if (!fullState.settings?.settingsVisited) updateSettings({ settingsVisited: true });
    nav.navigate('/settings');
  };
  const settings = <HeaderIcon name="settings-outline" label={t('tabs.settings')} onPress={openSettings} color={color} />;

  let end;
  if (compact) {
    end = (
      <View style={{ flexDirection: 'row', alignItems: 'center', gap: GAP }}>
        <UndoRedo />
        {more}
        <HeaderIcon name={cores && tab === 'cabinets' ? 'core' : TAB_ICONS[tab]} label={t(tabTitleKey(tab))} onPress={() => nav.navigate(tab === 'index' ? '/' : '/' + tab)} color={color} />
        {(hamburger ?? true) ? <NavMenuButton tab={tab} color={color} /> : null}
        {wide ? settings : null}
      </View>
    );
  } else {
    end = (
      <View style={{ flexDirection: 'row', alignItems: 'center', gap: GAP }}>
        <UndoRedo />
        {add && !folded.has('add') ? <HeaderIcon name="add-circle-outline" label={addLabel ?? t('x148e.addNew')} onPress={add} color={color} /> : null}
        {!folded.has('search') ? <HeaderIcon name="search" label={t('search.title')} onPress={() => nav.push('/search')} color={color} /> : null}
        {!folded.has('recent') ? <HeaderIcon name="history" label={t('recent.short')} onPress={() => nav.push('/recent')} color={color} /> : null}
        <HeaderIcon name="people-circle" label={t('shared.title')} selected={sharedShown || sharedNews} onPress={() => nav.push('/shared')} color={color} shimmer={inviteWaiting ? 2 : undefined} />
        {!folded.has('archive') ? <HeaderIcon name="archive-outline" label={t('x109c.openArchive')} onPress={() => nav.push('/archive')} color={color} /> : null}
        {!folded.has('info') ? <HeaderIcon name="information-circle-outline" label={t('settings.moreInfo')} onPress={info} color={color} /> : null}
        {more}
        {settings}
      </View>
    );
  }

  return (
    <HeaderFill color={appColor} square>
      <View
        role="banner"
        onLayout={(e: { nativeEvent: { layout: { width: number } } }) => setRowW(Math.floor(e.nativeEvent.layout.width))}
        style={{ flexDirection: 'row', alignItems: 'center', justifyContent: 'space-between', paddingHorizontal: PAD, paddingVertical: wide ? 8 : 6, gap: SECTION_GAP }}
      >
        {start}
        {!compact ? <View ref={navRef as never}><NavBar tab={tab} /></View> : null}
        {end}
      </View>
      <View style={{ height: FRAME_LINE.white, backgroundColor: '#FFFFFF' }} />
      <View style={{ height: FRAME_LINE.dark, backgroundColor: FRAME_LINE.color }} />
    </HeaderFill>
  );
}

