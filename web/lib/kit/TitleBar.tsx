// The shared popup title bar, its buttons, the zoom magnifier and zoomed containers.
import { useLayoutEffect, useRef, useState, type ReactNode } from 'react';
import { Image, Modal, Pressable, ScrollView, Text, View } from 'react-native';
import { useI18n } from '../i18n';
import { useWide } from '../wide';
import { useKitShade } from './appShade';
import { DropCell, DropMenu, useDropAnchor } from './DropMenu';
import { KitGlyph } from './glyph';
import { SheetIcon } from './SheetIcon';
import { hoverTip } from './hoverTip';
import { useKitDir } from './kitDir';
import { POP_BAR, srkm, usePopSize } from './popupGeometry';
import { popTitleSize, usePopZoom } from './popZoom';
import { LOGO_BG, LOGO_CORNER } from './frame/measures';

const WHITE = '#FFFFFF';
type Style = Record<string, unknown>;

export function usePopShade() {
  const s = useKitShade();
  return { main: POP_BAR, soft: s.soft, text: WHITE, ink: POP_BAR };
}

export function usePopBar() {
  const s = useKitShade();
  const { rtl } = useI18n();
  const isGrad = !!s.gradient && s.gradient.length > 1;
  const stops = [POP_BAR, '#5A6487', WHITE];
  const grad = isGrad ? `linear-gradient(${rtl ? 'to left' : 'to right'}, ${stops.join(', ')})` : null;
  return { grad, text: WHITE, close: isGrad ? POP_BAR : WHITE, rtl };
}

export function PopBar({ style, children }: { style?: Style; children?: ReactNode }) {
  const bar = usePopBar();
  return (
    <View style={[{ backgroundColor: POP_BAR }, bar.grad ? ({ backgroundImage: bar.grad } as Record<string, string>) : null, style ?? null]}>
      {children}
    </View>
  );
}

export function PopHeaderButton({ label, onPress, disabled, color }: { label: string; onPress?: () => void; disabled?: boolean; color?: string }) {
  return (
    <Pressable accessibilityRole="button" aria-label={label} disabled={disabled} onPress={disabled ? undefined : onPress} {...hoverTip(label)}
      style={{ minHeight: 34, borderRadius: 10, paddingHorizontal: 12, backgroundColor: WHITE, justifyContent: 'center', opacity: disabled ? 0.45 : 1 }}>
      <Text style={{ fontSize: 15, fontWeight: '800', color: color ?? POP_BAR }}>{label}</Text>
    </Pressable>
  );
}

export const PopHeaderSpacer = () => <View style={{ width: 34, height: 34 }} />;

export function PopZoomButton({ color, width }: { color?: string; width?: number }) {
  const { t } = useI18n();
  const pop = usePopSize();
  const z = usePopZoom(width ?? pop.width);
  const d = useDropAnchor();
  const shade = useKitShade();
  const cell = (name: 'add' | 'remove', label: string, can: boolean, go: () => void) => (
    <DropCell label={t(label)} disabled={!can} onPress={go}>
      <View style={{ opacity: can ? 1 : 0.35 }}><KitGlyph name={name} size={26} color={shade.text} /></View>
    </DropCell>
  );
  return (
    <View ref={d.ref as never}>
      <Pressable accessibilityRole="button" aria-label={t('x147b.zoom')} onPress={d.toggle} {...hoverTip(t('x147b.zoom'))}
        style={{ minWidth: 34, minHeight: 34, alignItems: 'center', justifyContent: 'center' }}>
        <KitGlyph name="magnify" size={26} color={color ?? WHITE} />
      </Pressable>
      <DropMenu anchor={d.anchor} onClose={d.close}>
        {cell('add', 'x147b.zoomIn', z.canIn, z.zoomIn)}
        {cell('remove', 'x147b.zoomOut', z.canOut, z.zoomOut)}
      </DropMenu>
    </View>
  );
}

export interface PopHeaderProps {
  title?: string; onClose?: () => void; icon?: string; iconNode?: ReactNode; extra?: ReactNode; lead?: ReactNode;
  numberOfLines?: number; titleStyle?: Style; style?: Style; closeSize?: number; closeLabel?: string;
  titleNode?: ReactNode; bleed?: number; zoom?: boolean; zoomWidth?: number;
}

export function PopHeader({ title, onClose, icon, iconNode, extra, lead, numberOfLines = 1, titleStyle, style, closeSize = 28, closeLabel, titleNode, bleed, zoom, zoomWidth }: PopHeaderProps) {
  const { t } = useI18n();
  const dir = useKitDir();
  const wide = useWide();
  const bar = usePopBar();
  const base = { color: WHITE, fontSize: 19, fontWeight: '800', flex: 1, textAlign: dir.rtl ? 'right' : 'left', ...(titleStyle ?? {}) } as Style & { fontSize?: number; lineHeight?: number };
  const lines = zoom && numberOfLines === 1 ? 2 : numberOfLines;
  const label = closeLabel ?? t('task.close');
  return (
    <PopBar style={{
      flexDirection: dir.row, alignItems: 'center', minHeight: srkm(!!wide), paddingHorizontal: 18, gap: 10, overflow: 'hidden',
      ...(bleed ? { marginLeft: -bleed, marginRight: -bleed, marginTop: -bleed } : {}), ...(style ?? {}),
    }}>
      {lead}
      {iconNode ?? (icon ? <SheetIcon name={icon} size={26} color={WHITE} /> : null)}
      {titleNode ?? <Text numberOfLines={lines} style={{ ...base, ...(popTitleSize(base) ?? {}) }}>{title}</Text>}
      {extra}
      {zoom ? <PopZoomButton color={bar.close} width={zoomWidth} /> : null}
      {onClose ? (
        <Pressable accessibilityRole="button" aria-label={label} onPress={onClose} hitSlop={12} {...hoverTip(label)}
          style={{ minWidth: 34, minHeight: 34, alignItems: 'center', justifyContent: 'center' }}>
          <KitGlyph name="close" size={closeSize} color={bar.close} />
        </Pressable>
      ) : null}
    </PopBar>
  );
}

// Content at zoom k: scaled from the top left, the box taking the scaled height.
function useScaled(width: number | undefined) {
  const pop = usePopSize();
  const w = width ?? pop.width;
  const { k } = usePopZoom(w);
  const inner = useRef<HTMLElement | null>(null);
  const [h, setH] = useState<number | null>(null);
  useLayoutEffect(() => {
    const el = inner.current;
    if (!el || k === 1) { setH(null); return; }
    const nh = el.offsetHeight * k;
    setH((old) => (old !== null && Math.abs(old - nh) <= 0.5 ? old : nh));
  });
  return { k, w, inner, h };
}

export function PopZoomFit({ style, width, minHeight, children }: { style?: Style; width?: number; minHeight?: number; children?: ReactNode }) {
  const { k, w, inner, h } = useScaled(width);
  if (k === 1) return <View style={[style ?? null, minHeight ? { minHeight } : null]}>{children}</View>;
  return (
    <View style={[style ?? null, { width: w, height: h ?? undefined, minHeight, overflow: 'hidden' }]}>
      <View ref={inner as never} style={{ width: w / k, minHeight: minHeight ? Math.floor((minHeight - 1) / k) : undefined, transform: [{ scale: k }], transformOrigin: 'top left' } as Style}>
        {children}
      </View>
    </View>
  );
}

export const PopZoomBox = ({ style, width, children }: { style?: Style; width?: number; children?: ReactNode }) =>
  <PopZoomFit style={style} width={width}>{children}</PopZoomFit>;

export function PopZoomScroll({ style, width, children }: { style?: Style; width?: number; children?: ReactNode }) {
  const [h, setH] = useState<number | undefined>(undefined);
  return (
    <ScrollView bounces={false} style={style} onLayout={(e: { nativeEvent: { layout: { height: number } } }) => setH(e.nativeEvent.layout.height)}>
      <PopZoomFit width={width} minHeight={h}>{children}</PopZoomFit>
    </ScrollView>
  );
}

export function PopupModal({ visible = true, transparent, animationType, onRequestClose, children }: { visible?: boolean; transparent?: boolean; animationType?: string; onRequestClose?: () => void; children?: ReactNode }) {
  return <Modal visible={visible} transparent={transparent} animationType={animationType} onRequestClose={onRequestClose}>{children}</Modal>;
}

export function LogoWatermark({ size, opacity = 0.04, ratio = 0.7, source }: { size?: number; opacity?: number; ratio?: number; source?: unknown }) {
  const [side, setSide] = useState(size ?? 0);
  const s = (size ?? side) * ratio;
  return (
    <View pointerEvents="none" aria-hidden importantForAccessibility="no-hide-descendants"
      onLayout={size ? undefined : (e: { nativeEvent: { layout: { width: number; height: number } } }) => setSide(Math.min(e.nativeEvent.layout.width, e.nativeEvent.layout.height))}
      style={{ position: 'absolute', left: 0, top: 0, right: 0, bottom: 0, alignItems: 'center', justifyContent: 'center' }}>
      {s > 0 ? (source ? <Image source={source} style={{ width: s, height: s, opacity }} /> : (
        // Without a picture, the program's drawn logo: the dark rounded square with its letter.
        <View style={{ width: s, height: s, borderRadius: s * LOGO_CORNER, backgroundColor: LOGO_BG, opacity, alignItems: 'center', justifyContent: 'center' }}>
          <Text style={{ color: '#FFFFFF', fontSize: s * 0.58, lineHeight: s * 0.7, fontWeight: '800' }}>T</Text>
        </View>
      )) : null}
    </View>
  );
}
