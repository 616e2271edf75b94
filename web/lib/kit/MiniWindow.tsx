// The options sheet shrunk into a small movable window above the page, or folded to its bar.
import { useRef, useState, type ReactNode } from 'react';
import { createPortal } from 'react-dom';
import { Pressable, Text, View } from 'react-native';
import { useT } from '../i18n';
import { INK } from '../theme/palette';
import { usePaneRect } from '../wide/hooks';
import { useWide } from '../wide';
import { useKitShade } from './appShade';
import { hoverTip } from './hoverTip';
import { useKitDir } from './kitDir';
import { popEdges, POP_BAR, srkm, useWindowSize, type Box } from './popupGeometry';
import { PopBar, usePopBar } from './TitleBar';
import { SheetIcon } from './SheetIcon';

export const MINI_WIDTH = 322;
export const MINI_DRAG_PX = 4;

export interface MiniArea extends Box { first: number; minBelow: number }

/** The box a mini window may move in: the pane inset by 6, else the window inside the popup edges. */
export function miniArea(pane: Box | null, winW: number, winH: number): MiniArea {
  if (pane) return { x: pane.x + 6, y: pane.y + 6, w: pane.w - 12, h: pane.h - 12, first: pane.y + 56, minBelow: 200 };
  const e = popEdges();
  return { x: e.left, y: e.top, w: winW - e.left - e.right, h: winH - e.top - e.bottom, first: 110, minBelow: 120 };
}

/** Keeps the window inside the area with room below it; the first place is at the leading edge. */
export function miniPlace(area: MiniArea, w: number, pos: { x: number; y: number } | null, rtl: boolean): { x: number; y: number } {
  const p = pos ?? { x: rtl ? area.x + area.w - w : area.x, y: area.first };
  const x = Math.max(area.x, Math.min(area.x + area.w - w, p.x));
  const y = Math.max(area.y, Math.min(area.y + area.h - area.minBelow, p.y));
  return { x, y };
}

// One position for every mini window, kept while the page lives.
let shared: { x: number; y: number } | null = null;
export const resetMiniPosition = (): void => { shared = null; };

function BarButton({ icon, label, onPress }: { icon: string; label: string; onPress: () => void }) {
  const bar = usePopBar();
  return (
    <Pressable accessibilityRole="button" aria-label={label} accessibilityLabel={label} onPress={onPress} hitSlop={8} {...hoverTip(label)}
      style={{ minWidth: 34, minHeight: 34, alignItems: 'center', justifyContent: 'center' }}>
      <SheetIcon name={icon} size={22} color={bar.close} />
    </Pressable>
  );
}

export function SizeButton({ small, onPress }: { small: boolean; onPress: () => void }) {
  const t = useT();
  return small
    ? <BarButton icon="expand-outline" label={t('x17acctui.winBig')} onPress={onPress} />
    : <BarButton icon="contract-outline" label={t('x17acctui.winSmall')} onPress={onPress} />;
}

export function DownButton({ onPress }: { onPress: () => void }) {
  const t = useT();
  return <BarButton icon="remove" label={t('x17acctui.winDown')} onPress={onPress} />;
}

export function DownBar({ title, onClose, onUp }: { title: string; onClose?: () => void; onUp: () => void }) {
  const t = useT();
  const wide = useWide();
  const dir = useKitDir();
  return (
    <PopBar style={{ flexDirection: dir.row, alignItems: 'center', minHeight: srkm(wide), paddingHorizontal: 12, gap: 8, borderRadius: 12, overflow: 'hidden' }}>
      <Text numberOfLines={1} style={{ flex: 1, color: '#FFFFFF', fontSize: 17, fontWeight: '800', ...dir.text }}>{title}</Text>
      <BarButton icon="chevron-up" label={t('x17acctui.winUp')} onPress={onUp} />
      {onClose ? <BarButton icon="close" label={t('task.close')} onPress={onClose} /> : null}
    </PopBar>
  );
}

interface Drag { sx: number; sy: number; ox: number; oy: number; moving: boolean }

export function MiniWindow({ title, down, onUp, onClose, bar, children }: {
  title: string; down: boolean; onUp: () => void; onClose: () => void; bar: ReactNode; children?: ReactNode;
}) {
  const win = useWindowSize();
  const pane = usePaneRect();
  const dir = useKitDir();
  const shade = useKitShade();
  const area = miniArea(pane, win.width, win.height);
  const w = Math.min(MINI_WIDTH, area.w);
  const [, redraw] = useState(0);
  const at = miniPlace(area, w, shared, dir.rtl);
  const drag = useRef<Drag | null>(null);
  const [grabbing, setGrabbing] = useState(false);

  const onDown = (e: { clientX: number; clientY: number; target: EventTarget | null }) => {
    const el = e.target as HTMLElement | null;
    if (el?.closest?.('[role="button"]')) return;
    drag.current = { sx: e.clientX, sy: e.clientY, ox: at.x, oy: at.y, moving: false };
    const move = (ev: PointerEvent) => {
      const d = drag.current;
      if (!d) return;
      const dx = ev.clientX - d.sx;
      const dy = ev.clientY - d.sy;
      if (!d.moving && Math.hypot(dx, dy) < MINI_DRAG_PX) return;
      if (!d.moving) { d.moving = true; setGrabbing(true); }
      shared = miniPlace(area, w, { x: d.ox + dx, y: d.oy + dy }, dir.rtl);
      redraw((n) => n + 1);
    };
    const up = () => {
      drag.current = null;
      setGrabbing(false);
      window.removeEventListener('pointermove', move);
      window.removeEventListener('pointerup', up);
    };
    window.addEventListener('pointermove', move);
    window.addEventListener('pointerup', up);
  };

  const node = down ? (
    <View style={{ position: 'fixed', left: at.x, top: area.y + area.h - srkm(false), width: w, zIndex: 9000 } as never}>
      <DownBar title={title} onUp={onUp} onClose={onClose} />
    </View>
  ) : (
    <View accessibilityRole="dialog" aria-label={title} testID="sheet-mini"
      style={{
        position: 'fixed', left: at.x, top: at.y, width: w, maxHeight: area.y + area.h - at.y, zIndex: 9000,
        backgroundColor: shade.soft, borderRadius: 12, borderWidth: 1, borderColor: INK.border, overflow: 'hidden',
        shadowColor: '#000', shadowOpacity: 0.22, shadowRadius: 14, shadowOffset: { width: 0, height: 4 },
      } as never}>
      <View onPointerDown={onDown as never} style={{ cursor: grabbing ? 'grabbing' : 'grab', backgroundColor: POP_BAR } as never}>{bar}</View>
      {children}
    </View>
  );
  if (typeof document === 'undefined') return node;
  return createPortal(node, document.body);
}
