// One document as a row: the kind badge, the title, its info line, a cloud
// mark when the file is not here, and the menu.
import { useEffect, useRef } from 'react';
import { Pressable, Text, View } from 'react-native';
import { showAlert } from '../../alerts/queue';
import { Icon } from '../../kit';
import { useStore } from '../../store/store';
import { formatDate, joinSeries } from '../../i18n/format';
import { cardTitle } from '../queries';
import type { FileCard } from '../types';
import { openFileMenu } from './fileMenu';
import { openCard } from './openCard';
import { attachDragOut } from './dragOut';
import { dragSourceProps } from '../../places/ui/drag';
import { isSel, selKeys, useSel } from '../../organizer/ui/dnd/selection';
import { getFiles } from '../store';
import { FILES_SCOPE } from './selScope';

export const KIND_STYLE: Readonly<Record<string, { label: string; dark: string; light: string }>> = {
  pdf: { label: 'pdf', dark: '#7A0F2E', light: '#FFC9A8' },
};
export const TILE_BASE = 68;

export function clampFileScale(s: number): number {
  return Number.isFinite(s) ? Math.min(3, Math.max(1 / 3, s)) : 1;
}

export function KindBadge({ kind, size = TILE_BASE }: { kind: string; size?: number }) {
  const k = KIND_STYLE[kind] ?? KIND_STYLE.pdf;
  return (
    <View aria-hidden style={{ width: size * 0.78, height: size, borderRadius: 8, backgroundColor: k.light, borderWidth: 2, borderColor: k.dark, alignItems: 'center', justifyContent: 'flex-end', paddingBottom: size * 0.12 }}>
      <View style={{ backgroundColor: k.dark, borderRadius: 4, paddingHorizontal: 5, paddingVertical: 1 }}>
        <Text style={{ color: '#FFFFFF', fontSize: Math.max(10, size * 0.18), fontWeight: '800' }}>{k.label}</Text>
      </View>
    </View>
  );
}

export function FileCardTile({ card, missing, scale = 1, onTap }: { card: FileCard; missing?: boolean; scale?: number; onTap?: () => void }) {
  const st = useStore();
  const title = cardTitle(card);
  const f = card.files[0];
  const at = card.scannedAt ?? card.createdAt;
  const infoParts = [f?.pages ? st.t('x143s.pages', { count: f.pages }) : '', at ? formatDate(st.lang, new Date(at)) : ''].filter(Boolean);
  const size = TILE_BASE * clampFileScale(scale);
  const box = useRef<HTMLElement | null>(null);
  const live = useRef(card);
  live.current = card;
  const selected = useSel(FILES_SCOPE).includes(card.id);
  // Dragged within the window onto a list, a card or a core, the document moves there.
  const drag = dragSourceProps({ kind: 'doc', id: card.id, label: title });
  const lift = drag.onPointerDown as (e: { nativeEvent: PointerEvent }) => void;
  // A press with Ctrl (or Cmd) picks the tile instead.
  drag.onPointerDown = (e: { nativeEvent: PointerEvent }) => {
    if (!e.nativeEvent.ctrlKey && !e.nativeEvent.metaKey) lift(e);
  };
  useEffect(() => {
    const el = box.current;
    if (!el) return;
    // A selected tile takes the other selected documents along.
    const dragged = () => {
      const c = live.current;
      if (!isSel(FILES_SCOPE, c.id)) return [c];
      const all = getFiles().cards;
      return selKeys(FILES_SCOPE).map((id) => all[id]).filter((x) => x && !x.deletedAt);
    };
    return attachDragOut(el, dragged, () => showAlert(cardTitle(live.current), st.t('x150f.dragMissing'), [{ text: st.t('x98.gotIt') }]));
    // The handlers read the card through the ref.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);
  return (
    <View ref={box as never} {...drag} role="listitem" aria-selected={selected} dataSet={{ ...(drag.dataSet as object), fileTile: card.id }} style={{ flexDirection: 'row', alignItems: 'center', gap: 12, backgroundColor: selected ? '#FFE7D6' : '#FFFFFF', borderRadius: 12, padding: 8, borderWidth: 2, borderColor: selected ? '#7A0F2E' : 'transparent' }}>
      <Pressable
        accessibilityRole="button"
        aria-label={title}
        title={title}
        onPress={onTap ?? (() => void openCard(st.t, card))}
        style={{ flex: 1, flexDirection: 'row', alignItems: 'center', gap: 12 }}
      >
        <KindBadge kind={f?.kind ?? 'pdf'} size={size} />
        <View style={{ flex: 1, gap: 2 }}>
          <Text numberOfLines={2} style={{ fontSize: 16, fontWeight: '700', color: '#111827' }}>{title}</Text>
          {card.subject ? <Text numberOfLines={1} style={{ fontSize: 13, color: '#374151' }}>{card.subject}</Text> : null}
          <Text numberOfLines={1} style={{ fontSize: 12, color: '#6B7280' }}>{joinSeries(st.lang, infoParts)}</Text>
        </View>
        {missing ? <Icon name="cloud-offline-outline" size={20} color="#6B7280" accessibilityLabel={st.t('x150f.notSaved')} /> : null}
      </Pressable>
      <Pressable
        accessibilityRole="button"
        aria-label={st.t('x150f.menuOf', { name: title })}
        title={st.t('x150f.menuOf', { name: title })}
        onPress={() => openFileMenu(st, card)}
        style={{ padding: 8 }}
      >
        <Icon name="ellipsis-horizontal" size={22} color="#374151" />
      </Pressable>
    </View>
  );
}
