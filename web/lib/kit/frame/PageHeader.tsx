// The page header in its four forms: the home bar of tab screens, the pane
// header, the narrow-window header and the plain header of other screens.
import { useLayoutEffect, useRef, useState, type ReactNode } from 'react';
import { Pressable, Text, View } from 'react-native';
import { useT } from '../../i18n';
import { useStore } from '../../store/store';
import { showItemInfo } from '../../alerts/itemMenu';
import { INK } from '../../theme/palette';
import { useWide, useNavPaneX } from '../../wide/hooks';
import { useFromLink, PaneContext } from '../../wide/menu';
import { linkBack, nav, showInPane } from '../../wide/nav';
import { useSplitContent } from '../../wide/split';
import type { Tab } from '../../wide/constants';
import { useContext } from 'react';
import { hoverTip } from '../hoverTip';
import { FrameIcon } from '../FrameIcon';
import { DropMenu, useDropAnchor } from '../DropMenu';
import { HeaderIcon, UndoRedo, useHeadSize } from './HeaderButtons';
import { HeaderFill } from './HeaderFill';
import { Logo, MainBar } from './MainBar';
import { breadcrumbOf, type Crumb } from './breadcrumb';
import { titleWords } from './layout';
import { setHeadCols } from './headCols';
import { TITLE_SIZES } from './measures';

export interface PaneTab {
  key: string;
  label: string;
  icon?: (size: number, color: string, active: boolean) => ReactNode;
  onPress: () => void;
  active?: boolean;
  disabled?: boolean;
  count?: number;
}

export interface PageHeaderProps {
  title?: string;
  subtitle?: string;
  color?: string;
  back?: boolean;
  icon?: string;
  typeIcon?: ReactNode;
  right?: ReactNode;
  rightSub?: ReactNode;
  brand?: boolean;
  logo?: boolean;
  badge?: ReactNode;
  badgeCount?: { n: number; tip: string };
  onTitlePress?: () => void;
  onAdd?: () => void;
  addLabel?: string;
  info?: string;
  onInfo?: () => void;
  bottom?: ReactNode;
  corner?: ReactNode;
  titleColor?: string;
  cardTitle?: boolean;
  created?: number | string;
  navTab?: Tab;
  paneHead?: boolean;
  navMenuW?: number;
  paneItem?: ReactNode;
  paneItemLabel?: string;
  paneExplain?: string;
  closeX?: boolean;
  /** Replaces the close button's action (an editor that asks before leaving). */
  onClose?: () => void;
  menuBtn?: boolean;
  paneTabs?: readonly PaneTab[];
  paneTypeIcon?: ReactNode;
  hideTitle?: boolean;
}

/** Narrow enough that the pane header moves its buttons into a drop-down, then shortens the path. */
export const PANE_TIGHT_1 = 520;
export const PANE_TIGHT_2 = 400;

function useInfoAction(p: PageHeaderProps, extra: string[] = []): (() => void) | undefined {
  if (p.onInfo) return p.onInfo;
  const parts = [...extra, p.info ?? ''].filter(Boolean);
  if (!parts.length) return undefined;
  return () => showItemInfo({ title: p.title ?? '', body: parts.join('\n\n') });
}

function Title({ p, wide, center }: { p: PageHeaderProps; wide: boolean; center?: boolean }) {
  const t = useT();
  const sizes = wide ? TITLE_SIZES.wide : TITLE_SIZES.narrow;
  const { first, rest } = titleWords(p.title ?? '', [t('x96.prefix.hub'), t('x96.prefix.field'), t('x96.prefix.list')]);
  const color = p.titleColor ?? INK.primary;
  if (p.hideTitle) return null;
  const text = (
    <Text role="heading" aria-level={1} numberOfLines={2} style={{ color, fontSize: p.cardTitle ? sizes.card : sizes.title, fontWeight: '700', textAlign: center ? 'center' : undefined }}>
      <Text style={{ fontSize: sizes.first, fontWeight: '800' }}>{first}</Text>
      {rest ? ' ' + rest : ''}
      {p.onTitlePress ? '  \u270E' : ''}
    </Text>
  );
  return (
    <View style={{ flexShrink: 1, minWidth: 0, alignItems: center ? 'center' : undefined }}>
      {p.onTitlePress ? (
        <Pressable accessibilityRole="button" aria-label={p.title} onPress={p.onTitlePress} {...hoverTip(p.title)}>{text}</Pressable>
      ) : text}
      {p.subtitle ? <Text numberOfLines={1} style={{ fontSize: TITLE_SIZES.subtitle, color }}>{p.subtitle}</Text> : null}
    </View>
  );
}

function Badge({ p }: { p: PageHeaderProps }) {
  if (p.badge) return <>{p.badge}</>;
  if (!p.badgeCount || p.badgeCount.n <= 0) return null;
  return (
    <View aria-label={p.badgeCount.tip} {...hoverTip(p.badgeCount.tip)}
      style={{ minWidth: 22, height: 22, borderRadius: 11, backgroundColor: '#D64545', alignItems: 'center', justifyContent: 'center', paddingHorizontal: 6 }}>
      <Text style={{ color: '#FFFFFF', fontSize: 13, fontWeight: '700' }}>{p.badgeCount.n}</Text>
    </View>
  );
}

function PaneTabs({ tabs }: { tabs: readonly PaneTab[] }) {
  return (
    <View accessibilityRole="tablist" style={{ flexDirection: 'row', gap: 4 }}>
      {tabs.map((pt) => (
        <Pressable key={pt.key} accessibilityRole="tab" aria-label={pt.label} aria-selected={!!pt.active} disabled={pt.disabled}
          onPress={pt.disabled ? undefined : pt.onPress} {...hoverTip(pt.label)}
          style={{ width: 38, height: 38, alignItems: 'center', justifyContent: 'center', opacity: pt.disabled ? 0.4 : 1 }}>
          {pt.icon ? pt.icon(26, INK.primary, !!pt.active) : <FrameIcon name={pt.key} size={26} color={INK.primary} />}
          {pt.count ? <Text style={{ position: 'absolute', top: 0, end: 0, fontSize: 11, fontWeight: '700', color: INK.primary }}>{pt.count}</Text> : null}
        </Pressable>
      ))}
    </View>
  );
}

/** Buttons in a row, or behind a "more" drop-down when the header is tight. */
function RightSide({ children, folded }: { children: ReactNode; folded: boolean }) {
  const t = useT();
  const d = useDropAnchor();
  if (!folded) return <View style={{ flexDirection: 'row', alignItems: 'center', gap: 4 }}>{children}</View>;
  return (
    <View ref={d.ref as never} collapsable={false}>
      <HeaderIcon name="ellipsis-vertical" label={t('menu.options')} onPress={d.open} />
      <DropMenu anchor={d.anchor} onClose={d.close}>
        <View style={{ alignItems: 'center', gap: 4 }}>{children}</View>
      </DropMenu>
    </View>
  );
}

function useCrumbs(): Crumb[] {
  const entry = useContext(PaneContext);
  const { fullState, categoryName, groupName, cabinetTitle, folderName } = useStore();
  if (!entry) return [];
  const id = entry.params.id;
  const find = <T extends { id: string }>(list: readonly T[] | undefined, x: string) => (list ?? []).find((r) => r.id === x);
  return breadcrumbOf(fullState, entry.route, id, {
    list: (x) => { const r = find(fullState.categories, x); return r ? categoryName(r) : ''; },
    group: (x) => { const r = find(fullState.groups, x); return r ? groupName(r) : ''; },
    cabinet: (x) => { const r = find(fullState.cabinets, x); return r ? cabinetTitle(r) : ''; },
    card: (x) => { const r = find(fullState.folders, x); return r ? folderName(r) : ''; },
  });
}

function openCrumb(c: Crumb): void {
  if (c.key === 'core') nav.push('/core?id=' + encodeURIComponent(c.id));
  else if (c.key === 'cabinet') showInPane('cabinet', c.id);
  else if (c.key === 'group') showInPane('group', c.id);
  else if (c.key === 'list') nav.push('/category/' + encodeURIComponent(c.id));
}

function Breadcrumb({ crumbs, short }: { crumbs: Crumb[]; short: boolean }) {
  const shown = short ? crumbs.slice(-1) : crumbs;
  return (
    <View style={{ flexDirection: 'row', alignItems: 'center', gap: 4, flexShrink: 1, minWidth: 0 }}>
      {shown.map((c, i) => (
        <View key={c.key + c.id} style={{ flexDirection: 'row', alignItems: 'center', gap: 4, flexShrink: 1, minWidth: 0 }}>
          {i > 0 ? <FrameIcon name="chevron-forward" size={14} color="#000000" /> : null}
          <Pressable accessibilityRole="link" aria-label={c.label} dataSet={{ crumb: c.key }} onPress={c.key === 'card' ? undefined : () => openCrumb(c)} {...hoverTip(c.label)}
            style={{ flexDirection: 'row', alignItems: 'center', gap: 4, flexShrink: 1, minWidth: 0 }}>
            <FrameIcon name={c.glyph} size={20} color={INK.primary} />
            <Text numberOfLines={1} style={{ fontSize: 14, color: INK.primary }}>{c.label}</Text>
          </Pressable>
        </View>
      ))}
    </View>
  );
}

function PaneHeader(p: PageHeaderProps) {
  const t = useT();
  const { appColor, rtl } = useStore();
  const fromLink = useFromLink();
  const split = useSplitContent() as { close?: () => void } | null;
  const crumbs = useCrumbs();
  const paneX = useNavPaneX();
  const [w, setW] = useState(0);
  const [startX, setStartX] = useState<number | null>(null);
  const box = useRef<unknown>(null);
  useLayoutEffect(() => {
    const el = box.current as { getBoundingClientRect?: () => DOMRect } | null;
    if (!el?.getBoundingClientRect) return;
    const r = el.getBoundingClientRect();
    const x = rtl ? r.right : r.left;
    setStartX((old) => (old !== null && Math.abs(old - x) < 0.5 ? old : x));
    // Publish the columns: the last breadcrumb's centre and each trailing button's centre.
    const root = el as unknown as HTMLElement;
    if (typeof root.querySelectorAll !== 'function') return;
    const centre = (e: Element) => { const b = e.getBoundingClientRect(); return b.left + b.width / 2; };
    const crumbsEls = root.querySelectorAll('[data-crumb]');
    const ends = [...root.querySelectorAll('[data-head-end] [role=button]')].map(centre);
    setHeadCols({ start: crumbsEls.length ? centre(crumbsEls[crumbsEls.length - 1]) : 0, ends, cell: 38 });
  });
  const spacer = startX !== null && paneX > 0 ? Math.max(0, Math.min(200, rtl ? startX - paneX : paneX - startX)) : 0;
  const level = w > 0 && w < PANE_TIGHT_2 ? 2 : w > 0 && w < PANE_TIGHT_1 ? 1 : 0;
  const location = crumbs.length ? t('x115a.location') + ': ' + crumbs.map((c) => c.label).join(' \u203A ') : '';
  const info = useInfoAction({ ...p, info: p.info ?? p.paneExplain }, [location, p.subtitle ?? ''].filter(Boolean));
  const close = p.onClose ?? (() => (split?.close ? split.close() : nav.back()));
  return (
    <HeaderFill color={p.color ?? appColor} square reversed={rtl}>
      <View ref={box as never} onLayout={(e: { nativeEvent: { layout: { width: number } } }) => setW(e.nativeEvent.layout.width)}
        style={{ flexDirection: 'row', alignItems: 'center', gap: 8, paddingHorizontal: 10, paddingVertical: 8, minHeight: 54 }}>
        {fromLink ? <HeaderIcon name="chevron-back" label={t('category.back')} onPress={linkBack} /> : null}
        {spacer > 0 ? <View style={{ width: spacer }} /> : null}
        {crumbs.length ? <Breadcrumb crumbs={crumbs} short={level >= 2} /> : p.paneItem ?? null}
        <View style={{ flex: 1, flexDirection: 'row', alignItems: 'center', justifyContent: 'center', gap: 8, minWidth: 72 }}>
          {p.paneTypeIcon ?? p.typeIcon ?? null}
          <Title p={p} wide />
          <Badge p={p} />
          {p.corner}
        </View>
        {p.paneTabs ? <PaneTabs tabs={p.paneTabs} /> : null}
        <View dataSet={{ headEnd: '1' }} style={{ flexDirection: 'row', alignItems: 'center', gap: 4 }}>
        <RightSide folded={level >= 1}>
          {p.rightSub}
          {p.right}
          {p.onAdd ? <HeaderIcon name="add-circle-outline" label={p.addLabel ?? t('x148e.addNew')} onPress={p.onAdd} /> : null}
          {info ? <HeaderIcon name="information-circle-outline" label={t('settings.moreInfo')} onPress={info} /> : null}
        </RightSide>
        {p.closeX !== false ? <HeaderIcon name="close" label={t('task.close')} onPress={close} /> : null}
        </View>
      </View>
      {p.bottom}
    </HeaderFill>
  );
}

function NarrowHeader(p: PageHeaderProps) {
  const t = useT();
  const { appColor } = useStore();
  const fromLink = useFromLink();
  const s = useHeadSize();
  const [w, setW] = useState(0);
  const { first, rest } = titleWords(p.title ?? '');
  const hidden = [rest ? p.title ?? '' : '', p.subtitle ?? ''].filter(Boolean);
  const info = useInfoAction(p, hidden);
  const full = () => showItemInfo({ title: t('x127k.fullName'), body: p.title ?? '' });
  return (
    <HeaderFill color={p.color ?? appColor} square>
      <View onLayout={(e: { nativeEvent: { layout: { width: number } } }) => setW(e.nativeEvent.layout.width)}
        style={{ flexDirection: 'row', alignItems: 'center', gap: 8, paddingHorizontal: 10, paddingVertical: 6, minHeight: 48 }}>
        {fromLink ? <HeaderIcon name="chevron-back" label={t('category.back')} onPress={linkBack} /> : null}
        {p.typeIcon ? <Pressable accessibilityRole="button" aria-label={p.title} onPress={full}>{p.typeIcon}</Pressable> : null}
        {!p.hideTitle ? (
          <Pressable accessibilityRole="button" aria-label={p.title} onPress={p.onTitlePress ?? full} {...hoverTip(p.title)} style={{ flexShrink: 1, minWidth: 0 }}>
            <Text role="heading" aria-level={1} numberOfLines={1} style={{ fontSize: TITLE_SIZES.narrow.first, fontWeight: '800', color: p.titleColor ?? INK.primary }}>{first}</Text>
          </Pressable>
        ) : null}
        <Badge p={p} />
        <View style={{ flex: 1 }} />
        {p.paneTabs ? <PaneTabs tabs={p.paneTabs} /> : null}
        <RightSide folded={w > 0 && w < 360}>
          {p.rightSub}
          {p.right}
          {info ? <HeaderIcon name="information-circle-outline" label={t('settings.moreInfo')} onPress={info} box={s.box} /> : null}
        </RightSide>
        {p.onAdd ? <HeaderIcon name="add-circle-outline" label={p.addLabel ?? t('x148e.addNew')} onPress={p.onAdd} /> : null}
      </View>
      {p.bottom}
    </HeaderFill>
  );
}

function PlainHeader(p: PageHeaderProps) {
  const t = useT();
  const { appColor } = useStore();
  const info = useInfoAction(p);
  return (
    <HeaderFill color={p.color ?? appColor}>
      <View style={{ flexDirection: 'row', alignItems: 'center', gap: 10, paddingHorizontal: 16, paddingVertical: 10, minHeight: 60 }}>
        {p.typeIcon ?? null}
        <UndoRedo />
        <View style={{ flex: 1, alignItems: 'center', flexDirection: 'row', justifyContent: 'center', gap: 8 }}>
          <Title p={p} wide center />
          <Badge p={p} />
          {p.corner}
        </View>
        {p.rightSub}
        {p.right}
        {info ? <HeaderIcon name="information-circle-outline" label={t('settings.moreInfo')} onPress={info} /> : null}
        {p.closeX ? <HeaderIcon name="close" label={t('task.close')} onPress={() => nav.back()} /> : null}
        {p.onAdd ? <HeaderIcon name="add-circle-outline" label={p.addLabel ?? t('x148e.addNew')} onPress={p.onAdd} /> : null}
        {p.logo ? <Logo side={40} /> : null}
      </View>
      {p.bottom}
    </HeaderFill>
  );
}

export function PageHeader(p: PageHeaderProps) {
  const wide = useWide();
  const inPane = useContext(PaneContext) !== null;
  if (p.brand) return <MainBar tab={p.navTab} menuW={p.navMenuW} onAdd={p.onAdd} addLabel={p.addLabel} onInfo={p.onInfo} />;
  if (inPane || p.paneHead) return <PaneHeader {...p} />;
  return (
    <View>
      <MainBar tab={p.navTab} hamburger={p.menuBtn ?? true} />
      {wide ? <PlainHeader {...p} /> : <NarrowHeader {...p} />}
    </View>
  );
}
