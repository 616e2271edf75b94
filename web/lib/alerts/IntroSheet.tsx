// The information popup: the popup size, the title bar with its icon and zoom, a body that scrolls.
import React, { useEffect, useRef, useState } from 'react';
import { Modal, Pressable, ScrollView, Text, View } from 'react-native';
import { useT } from '../i18n';
import { INK } from '../theme/palette';
import { useRegisterModal } from '../modals/registry';
import { useKitShade } from '../kit/appShade';
import { useKitDir } from '../kit/kitDir';
import { hoverTip } from '../kit/hoverTip';
import { popEdges, usePopSize, useWindowSize } from '../kit/popupGeometry';
import { popZoomStore, usePopZoom } from '../kit/popZoom';
import { SheetIcon } from '../kit/SheetIcon';
import { usePopText } from '../kit/SheetRows';
import { LogoWatermark, PopHeader, PopZoomFit } from '../kit/TitleBar';
import { useWide } from '../wide';

export interface SheetAction {
  icon: string;
  label: string;
  onPress: () => void;
}

export interface IntroSheetProps {
  visible: boolean;
  title: string;
  body: string;
  icon?: string;
  onClose: () => void;
  onNever?: () => void;
  /** The never row's text, when not the general one. */
  neverLabel?: string;
  /** A row beside the never row that only closes. */
  skipLabel?: string;
  action?: SheetAction | null;
}

export const SCROLL_FLASH_MS = 450;

/** The bottom fade shows while the body overflows and is not scrolled to its end. */
export function bodyFades(contentHeight: number, viewHeight: number, offset: number): boolean {
  return contentHeight > viewHeight + 2 && offset + viewHeight < contentHeight - 4;
}

/** Height of the box: the popup height, or once grown the whole height the window allows. */
export function introHeight(popHeight: number, winHeight: number, grown: boolean): number {
  return grown ? Math.max(popHeight, winHeight - 2 * popEdges().v) : popHeight;
}

export function IntroSheet(props: IntroSheetProps) {
  useRegisterModal(props.visible);
  if (!props.visible) return null;
  return <IntroSheetOpen {...props} />;
}

function IntroSheetOpen({ title, body, icon = 'information-circle', onClose, onNever, neverLabel, skipLabel, action }: IntroSheetProps) {
  const t = useT();
  const dir = useKitDir();
  const shade = useKitShade();
  const pop = usePopSize();
  const win = useWindowSize();
  const wide = useWide();
  const pt = usePopText();
  const { k } = usePopZoom(pop.width);
  const [m, setM] = useState({ content: 0, view: 0, offset: 0 });
  const [grown, setGrown] = useState(false);
  const zoomAtOpen = useRef(popZoomStore.get());
  const scroll = useRef<{ flashScrollIndicators?: () => void } | null>(null);
  useEffect(() => {
    const id = setTimeout(() => scroll.current?.flashScrollIndicators?.(), SCROLL_FLASH_MS);
    return () => clearTimeout(id);
  }, []);
  const overflows = m.content > m.view + 2 && m.view > 0;
  // Off phones an overflowing body grows the box once, unless the zoom changed meanwhile.
  useEffect(() => {
    if (wide && overflows && !grown && popZoomStore.get() === zoomAtOpen.current) setGrown(true);
  }, [wide, overflows, grown, k]);
  const text = pt({ fontSize: 17, lineHeight: 26 });
  return (
    <Modal visible transparent animationType="fade" onRequestClose={onClose}>
      <View style={{ flex: 1, alignItems: 'center', justifyContent: 'center', padding: 16 }} testID="intro-sheet">
        <Pressable aria-label={t('task.close')} accessibilityLabel={t('task.close')} testID="intro-backdrop" onPress={onClose}
          style={{ position: 'absolute', top: 0, left: 0, right: 0, bottom: 0, backgroundColor: 'rgba(0,0,0,0.45)' }} />
        <View accessibilityRole="dialog" aria-label={title}
          style={{ width: pop.width, height: introHeight(pop.height, win.height, grown), backgroundColor: INK.card, borderRadius: 20, overflow: 'hidden' }}>
          <LogoWatermark />
          <PopHeader title={title} icon={icon} iconNode={<SheetIcon name={icon} size={26} color="#FFFFFF" />} onClose={onClose} zoom />
          <View style={{ flex: 1 }}>
            <ScrollView ref={scroll as never} persistentScrollbar showsVerticalScrollIndicator scrollEventThrottle={16} style={{ flex: 1 }}
              onLayout={(e: { nativeEvent: { layout: { height: number } } }) => setM((v) => ({ ...v, view: e.nativeEvent.layout.height }))}
              onContentSizeChange={(_w: number, h: number) => setM((v) => ({ ...v, content: h }))}
              onScroll={(e: { nativeEvent: { contentOffset: { y: number } } }) => setM((v) => ({ ...v, offset: e.nativeEvent.contentOffset.y }))}>
              <PopZoomFit>
                <View style={{ paddingHorizontal: 20, paddingTop: 14, paddingBottom: 20 + 1.5 * (text.lineHeight ?? 26), gap: 12 }}>
                  <Text style={{ ...text, color: INK.primary, ...dir.text }} testID="popup-message">{body}</Text>
                  {action ? (
                    <Pressable accessibilityRole="button" aria-label={action.label} accessibilityLabel={action.label} testID="intro-action"
                      onPress={action.onPress} {...hoverTip(action.label)}
                      style={{ alignSelf: 'center', width: 46, height: 46, borderRadius: 23, backgroundColor: shade.ink, alignItems: 'center', justifyContent: 'center' }}>
                      <SheetIcon name={action.icon} size={26} color="#FFFFFF" />
                    </Pressable>
                  ) : null}
                </View>
              </PopZoomFit>
            </ScrollView>
            {bodyFades(m.content, m.view, m.offset) ? (
              <View pointerEvents="none" testID="intro-fade"
                style={{ position: 'absolute', left: 0, right: 0, bottom: 0, height: 34, backgroundImage: 'linear-gradient(rgba(255,255,255,0), ' + INK.card + ')' } as never} />
            ) : null}
          </View>
          {onNever ? (
            <View style={{ flexDirection: dir.row, borderTopWidth: 1, borderTopColor: INK.border }}>
              {[{ label: neverLabel ?? t('settingsIntro.never'), run: onNever }, ...(skipLabel ? [{ label: skipLabel, run: onClose }] : [])].map((b, i) => (
                <Pressable key={i} accessibilityRole="button" aria-label={b.label} accessibilityLabel={b.label} onPress={b.run} {...hoverTip(b.label)}
                  style={{ flex: 1, paddingVertical: 14, paddingHorizontal: 20, alignItems: 'center', borderStartWidth: i ? 1 : 0, borderStartColor: INK.border }}>
                  <Text style={{ fontSize: 17, fontWeight: '700', color: shade.ink, textAlign: 'center' }}>{b.label}</Text>
                </Pressable>
              ))}
            </View>
          ) : null}
        </View>
      </View>
    </Modal>
  );
}
