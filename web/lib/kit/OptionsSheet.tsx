// The sheet through which the user acts on an item: a drop-down under the click,
// a centred popup, or a small movable window that leaves the page usable.
import { useEffect, useLayoutEffect, useMemo, useRef, useState, type ReactNode } from 'react';
import { Modal, Pressable, ScrollView, View } from 'react-native';
import { useT } from '../i18n';
import { getLastPress } from '../router/rootTouch';
import { INK } from '../theme/palette';
import { useRegisterModal } from '../modals/registry';
import { showItemInfo, useSheetInfo, type ItemInfo } from '../alerts/itemMenu';
import { NoticeToast } from '../alerts/NoticeToast';
import { useSplitCard } from '../wide/split';
import { nav } from '../wide/nav';
import { useKitShade } from './appShade';
import { hoverTip } from './hoverTip';
import { MiniWindow, MINI_WIDTH, DownButton, SizeButton } from './MiniWindow';
import { popEdges, useWindowSize } from './popupGeometry';
import { PopHeader, PopZoomFit, LogoWatermark } from './TitleBar';
import { OptionRow } from './SheetRows';
import { pressAnchor, sheetPlacement, type SheetPlace } from './sheetPlacement';
import { askLeaveUnsaved, SheetEditors, SheetGuardContext, useDirtyFlag } from './unsavedGuard';

export const SHEET_INFO_DELAY_MS = 350;

export interface SheetGuard { dirty: boolean; onSave: () => void }
export interface SheetMini { on: boolean; toggle: () => void; down?: boolean; setDown?: (down: boolean) => void }

export interface OptionsSheetProps {
  visible: boolean;
  title?: string;
  onClose: () => void;
  children?: ReactNode;
  headerExtra?: ReactNode;
  info?: ItemInfo | null;
  guard?: SheetGuard;
  mini?: SheetMini;
  barExtra?: ReactNode;
}

/** Closes at once when nothing is unsaved; otherwise asks whether to leave or to save. */
export function closeSheet(t: (k: string) => string, onClose: () => void, guard: SheetGuard | undefined, editors: SheetEditors): void {
  if (guard?.dirty) { askLeaveUnsaved(t, onClose, guard.onSave); return; }
  const dirty = editors.dirty();
  if (dirty.length) { askLeaveUnsaved(t, onClose, () => { for (const e of dirty) e.save(); onClose(); }); return; }
  onClose();
}

export function OptionsSheet({ visible, title, onClose, children, headerExtra, info, guard, mini, barExtra }: OptionsSheetProps) {
  const t = useT();
  const win = useWindowSize();
  const shade = useKitShade();
  const editors = useMemo(() => new SheetEditors(), []);
  useRegisterModal(visible);
  useDirtyFlag(visible && !!guard?.dirty);
  const remembered = useSheetInfo(visible);
  const shownInfo = info ?? remembered;

  // Placement is decided once, when the sheet becomes visible.
  const placeRef = useRef<SheetPlace | null>(null);
  const wasVisible = useRef(false);
  if (visible && !wasVisible.current) placeRef.current = sheetPlacement(pressAnchor(getLastPress(), Date.now()), win.width, win.height);
  useEffect(() => { wasVisible.current = visible; }, [visible]);

  // The scroll offset survives switching between the full sheet, the mini window and the fold.
  const scrollRef = useRef<{ scrollTo?: (o: { y: number; animated?: boolean }) => void } | null>(null);
  const offset = useRef(0);
  const miniKey = (mini?.on ? 'm' : 'f') + (mini?.down ? 'd' : 'u');
  useLayoutEffect(() => {
    const y = offset.current;
    const id = setTimeout(() => scrollRef.current?.scrollTo?.({ y, animated: false }), 60);
    return () => clearTimeout(id);
  }, [miniKey]);

  if (!visible) return null;
  const requestClose = () => closeSheet(t, onClose, guard, editors);
  const inMini = !!mini?.on;
  const infoRow = shownInfo ? (
    <OptionRow icon="information-circle-outline" label={t('x104c.info')}
      onPress={() => { onClose(); const i = shownInfo; setTimeout(() => showItemInfo(i), SHEET_INFO_DELAY_MS); }} />
  ) : null;
  const extra = mini ? (
    <View style={{ flexDirection: 'row', gap: 4 }}>
      {mini.setDown ? <DownButton onPress={() => mini.setDown?.(true)} /> : null}
      <SizeButton small={inMini} onPress={mini.toggle} />
    </View>
  ) : barExtra;
  const header = (
    <PopHeader title={title} onClose={requestClose} zoom zoomWidth={inMini ? MINI_WIDTH : undefined} numberOfLines={1} extra={extra} />
  );
  const place = placeRef.current ?? sheetPlacement(null, win.width, win.height);
  const pad = inMini ? { paddingHorizontal: 12, paddingVertical: 6 } : place.kind === 'drop' ? { paddingHorizontal: 20, paddingVertical: 10 } : { padding: 20 };
  const body = (
    <ScrollView ref={scrollRef as never} bounces={false} style={{ flexShrink: 1 }} scrollEventThrottle={16}
      onScroll={(e: { nativeEvent: { contentOffset: { y: number } } }) => { offset.current = e.nativeEvent.contentOffset.y; }}>
      <PopZoomFit width={inMini ? MINI_WIDTH - 2 : place.kind === 'drop' ? place.width - 2 : undefined}>
        <View style={{ gap: inMini ? 6 : 8, ...pad }}>
          {headerExtra}
          {children}
          {infoRow}
        </View>
      </PopZoomFit>
    </ScrollView>
  );

  if (inMini) {
    return (
      <SheetGuardContext.Provider value={editors}>
        <MiniWindow title={title ?? ''} down={!!mini?.down} onUp={() => mini?.setDown?.(false)} onClose={requestClose} bar={header}>
          <LogoWatermark />
          {body}
        </MiniWindow>
      </SheetGuardContext.Provider>
    );
  }
  const content = (
    <SheetGuardContext.Provider value={editors}>
      <LogoWatermark />
      {header}
      {body}
    </SheetGuardContext.Provider>
  );
  if (place.kind === 'drop') {
    return (
      <Modal visible transparent animationType="none" onRequestClose={requestClose}>
        <Pressable aria-label={t('task.close')} accessibilityLabel={t('task.close')} onPress={requestClose} {...hoverTip(t('task.close'))}
          style={{ position: 'absolute', left: 0, top: 0, right: 0, bottom: 0 }} />
        <View accessibilityRole="dialog" aria-label={title} testID="sheet-drop"
          style={{
            position: 'absolute', left: place.left, top: place.top, width: place.width, maxHeight: place.maxHeight,
            backgroundColor: shade.soft, borderRadius: 12, borderWidth: 1, borderColor: INK.border, overflow: 'hidden',
            shadowColor: '#000', shadowOpacity: 0.22, shadowRadius: 14, shadowOffset: { width: 0, height: 4 },
          }}>
          {content}
        </View>
        <NoticeToast />
      </Modal>
    );
  }
  const edges = popEdges();
  return (
    <Modal visible transparent animationType="fade" onRequestClose={requestClose}>
      <Pressable aria-label={t('task.close')} accessibilityLabel={t('task.close')} onPress={requestClose} {...hoverTip(t('task.close'))}
        style={{ position: 'absolute', left: 0, top: 0, right: 0, bottom: 0, backgroundColor: 'rgba(0,0,0,0.35)' }} />
      <View pointerEvents="box-none" style={{ flex: 1, alignItems: 'center', justifyContent: 'center', padding: Math.min(edges.h, edges.v) }}>
        <View accessibilityRole="dialog" aria-label={title} testID="sheet-centre"
          style={{ width: place.width, height: place.height, backgroundColor: INK.card, borderRadius: 20, overflow: 'hidden' }}>
          {content}
        </View>
      </View>
      <NoticeToast />
    </Modal>
  );
}

/** Closes the sheet and, 350 ms later, shows the list: in the split view by its card, else by its route. */
export function useShowList(listId: string, close: () => void, opts: { custom?: () => void; href?: string } = {}): () => void {
  const card = useSplitCard();
  return () => {
    close();
    setTimeout(() => {
      if (opts.custom) opts.custom();
      else if (card) { if (!card.marked) card.press(); }
      else nav.push(opts.href ?? '/category/' + listId);
    }, SHEET_INFO_DELAY_MS);
  };
}
