// The end columns of cards in lists and in the menu tree: share, open arrow, pin, note, count, more.
import type { ReactNode } from 'react';
import { Pressable, Text, View } from 'react-native';
import { useT } from '../i18n';
import { MARK_INK } from '../theme/palette';
import { treeK } from '../theme/glyphs';
import { useWide } from '../wide';
import { hoverTip } from './hoverTip';
import { useKitDir } from './kitDir';
import { SheetIcon } from './SheetIcon';

export const CARD_ICON = 31;
export const CARD_NAME_GAP_PHONE = 6;
export const COUNT_WAIT_BG = '#FB8C00';

/** Sizes of the more button and the open arrow for a layout and place. */
export function cardColumnSizes(wide: boolean, inMenu: boolean): { k: number; more: number; arrow: number } {
  const k = treeK(wide);
  const more = wide && inMenu ? 25 * k : !wide ? 23 * k : CARD_ICON * k;
  const arrow = inMenu || !wide ? 23 * k : CARD_ICON * k;
  return { k, more: Math.round(more), arrow: Math.round(arrow) };
}

/** The count's font: 15 x k, but small enough for its digits to fit the 28 px column. */
export function countFont(count: number | string, k: number): number {
  const digits = String(count).length;
  return Math.min(15 * k, Math.floor(56 / (0.62 * Math.max(2, digits))) / 2);
}

export function MoreButton({ onPress, color, label, horizontal, size = 22, hitSlop = 12, pinned }: {
  onPress: () => void; color?: string; label?: string; horizontal?: boolean; size?: number; hitSlop?: number; pinned?: boolean;
}) {
  const t = useT();
  const name = label ?? t('menu.more');
  return (
    <Pressable accessibilityRole="button" aria-label={name} accessibilityLabel={name} hitSlop={hitSlop} onPress={onPress} {...hoverTip(name)}
      style={{ alignItems: 'center', justifyContent: 'center', width: size, height: size, opacity: pinned ? 0.9 : 1 }}>
      <SheetIcon name={horizontal ? 'ellipsis-horizontal' : 'ellipsis-vertical'} size={size} color={color} />
    </Pressable>
  );
}

export function OpenArrow({ color, closed, size = 20 }: { color?: string; closed?: boolean; size?: number }) {
  const dir = useKitDir();
  const name = closed ? 'chevron-down' : dir.rtl ? 'chevron-back' : 'chevron-forward';
  return <SheetIcon name={name} size={size} color={color} />;
}

export interface CardColumnsProps {
  count?: number | string | null;
  countLabel?: string;
  color?: string;
  moreColor?: string;
  label?: string;
  onMore?: () => void;
  pinned?: boolean;
  arrowSlot?: boolean;
  arrow?: 'open' | 'closed' | null;
  openable?: boolean;
  shared?: string | null;
  onCountBox?: (box: { x: number; y: number; width: number; height: number }) => void;
  note?: string | null;
  inMenu?: boolean;
  waiting?: boolean;
}

export function CardColumns(p: CardColumnsProps) {
  const wide = useWide();
  const dir = useKitDir();
  const { k, more, arrow } = cardColumnSizes(wide, !!p.inMenu);
  const ink = p.color ?? MARK_INK;
  const cells: ReactNode[] = [];
  cells.push(<View key="gap" style={{ width: wide ? Math.max(0, 2 * more - 2) : CARD_NAME_GAP_PHONE }} />);
  if (p.arrowSlot) {
    cells.push(
      <View key="share" style={{ width: 20, alignItems: 'center' }} {...(p.shared ? hoverTip(p.shared) : {})} aria-label={p.shared || undefined}>
        {p.shared ? <SheetIcon name="people" size={Math.round(16 * k)} color={ink} /> : null}
      </View>,
      <View key="arrow" style={{ width: 31, alignItems: 'center' }}>
        {p.arrow || p.openable ? <OpenArrow color={ink} closed={p.arrow === 'closed'} size={arrow} /> : null}
      </View>,
    );
  }
  if (p.pinned) cells.push(<View key="pin" style={{ width: 18, alignItems: 'center' }}><SheetIcon name="pin" size={wide ? Math.round(17 * k) : 14} color="#111111" /></View>);
  if (p.note) cells.push(<Text key="note" numberOfLines={1} style={{ fontSize: 13 * k, color: ink, flexShrink: 1 }}>{p.note}</Text>);
  if (p.count !== undefined && p.count !== null && p.count !== '') {
    const fs = countFont(p.count, k);
    cells.push(
      <View key="count" style={{ width: 28, alignItems: 'center', justifyContent: 'center' }}
        onLayout={p.onCountBox ? (e: { nativeEvent: { layout: { x: number; y: number; width: number; height: number } } }) => p.onCountBox?.(e.nativeEvent.layout) : undefined}>
        <Text aria-label={p.countLabel} numberOfLines={1} adjustsFontSizeToFit
          style={{ fontSize: fs, fontWeight: '700', color: p.waiting ? '#111111' : ink, ...(p.waiting ? { backgroundColor: COUNT_WAIT_BG, borderRadius: 9, paddingHorizontal: 4 } : {}) }}>
          {String(p.count)}
        </Text>
      </View>,
    );
  }
  if (p.onMore) cells.push(<MoreButton key="more" onPress={p.onMore} color={p.moreColor ?? ink} label={p.label} size={more} pinned={p.pinned} />);
  return <View style={{ flexDirection: dir.row, alignItems: 'center', gap: 2 }}>{cells}</View>;
}
