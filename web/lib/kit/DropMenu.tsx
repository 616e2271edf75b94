// Narrow icon drop-downs under header buttons; one chain open at a time.
import { createContext, useCallback, useContext, useEffect, useMemo, useRef, useState, type ReactNode } from 'react';
import { Modal, Pressable, ScrollView, View } from 'react-native';
import { useT } from '../i18n';
import type { Shade } from '../theme/palette';
import { useKitShade } from './appShade';
import { dropChain, type DropEntry } from './dropChain';
import { hoverTip } from './hoverTip';
import { KitGlyph } from './glyph';
import { dropPlacement, type Box, useWindowSize } from './popupGeometry';

export const DROP_CELL_W = 72;
export const ICON_DROP_W = DROP_CELL_W;
export const DROP_CELL_H = 58;
export const ICON_DROP_CELL = DROP_CELL_H;
export const ICON_DROP_ICON = 26;

export function iconDropStyle(entry: Pick<Shade, 'main' | 'ink'>) {
  return {
    width: ICON_DROP_W, backgroundColor: entry.main, borderRadius: 12, borderWidth: 1, borderColor: entry.ink,
    shadowColor: '#000', shadowOpacity: 0.25, shadowRadius: 8, shadowOffset: { width: 0, height: 3 },
  };
}

export const DropParent = createContext<DropEntry | null>(null);

/** Joins the page-wide chain while open; `covered` is true while a child hides it. */
export function useOneDrop(open: boolean, close: () => void): { covered: boolean; entry: DropEntry } {
  const parent = useContext(DropParent);
  const [covered, setCovered] = useState(false);
  const closeRef = useRef(close);
  closeRef.current = close;
  const entry = useMemo<DropEntry>(() => ({ close: () => closeRef.current(), hide: (h) => setCovered(h), parent, holds: 0 }), [parent]);
  useEffect(() => {
    if (!open) return undefined;
    dropChain.opened(entry);
    return () => dropChain.closed(entry);
  }, [open, entry]);
  return { covered, entry };
}

/** Keeps the enclosing drop-down (hidden) while a popup opened from it is up. */
export function useHoldDrop(hold: boolean): void {
  const parent = useContext(DropParent);
  useEffect(() => {
    if (!hold || !parent) return undefined;
    return dropChain.hold(parent);
  }, [hold, parent]);
}

export const hasNestedDrop = (): boolean => dropChain.hasNested();

interface Measurable { measureInWindow?: (cb: (x: number, y: number, w: number, h: number) => void) => void; getBoundingClientRect?: () => DOMRect }

export function useDropAnchor() {
  const ref = useRef<Measurable | null>(null);
  const [anchor, setAnchor] = useState<Box | null>(null);
  const open = useCallback(() => {
    const el = ref.current;
    if (el?.getBoundingClientRect) {
      const r = el.getBoundingClientRect();
      setAnchor({ x: r.left, y: r.top, w: r.width, h: r.height });
    } else if (el?.measureInWindow) {
      el.measureInWindow((x, y, w, h) => setAnchor({ x, y, w, h }));
    } else setAnchor({ x: 0, y: 0, w: 0, h: 0 });
  }, []);
  const close = useCallback(() => setAnchor(null), []);
  const toggle = useCallback(() => { if (anchor) close(); else open(); }, [anchor, open, close]);
  return { ref, anchor, open, close, toggle };
}

export function DropMenu({ anchor, onClose, children, width = DROP_CELL_W }: { anchor: Box | null; onClose: () => void; children?: ReactNode; width?: number }) {
  const t = useT();
  const shade = useKitShade();
  const win = useWindowSize();
  const { covered, entry } = useOneDrop(!!anchor, onClose);
  if (!anchor) return null;
  const at = dropPlacement(anchor, win.width, win.height, width);
  const grad = shade.gradient && shade.gradient.length > 1 ? `linear-gradient(${shade.gradient.join(', ')})` : undefined;
  return (
    <Modal visible transparent animationType="none" onRequestClose={onClose}>
      <DropParent.Provider value={entry}>
        <Pressable accessibilityLabel={t('task.close')} aria-label={t('task.close')} onPress={onClose}
          style={{ position: 'absolute', left: 0, top: 0, right: 0, bottom: 0 }} />
        <View
          pointerEvents={covered ? 'none' : 'auto'}
          style={[iconDropStyle(shade), {
            position: 'absolute', left: at.left, top: at.top, width, maxHeight: at.maxHeight, paddingVertical: 4,
            opacity: covered ? 0 : 1, overflow: 'hidden',
          }, grad ? ({ backgroundImage: grad } as Record<string, string>) : null]}
        >
          <Pressable onPress={onClose} accessibilityRole="button" aria-label={t('task.close')} {...hoverTip(t('task.close'))}
            style={{ height: 40, alignItems: 'center', justifyContent: 'center' }}>
            <KitGlyph name="close" size={22} color={shade.text} />
          </Pressable>
          <ScrollView bounces={false}>{children}</ScrollView>
        </View>
      </DropParent.Provider>
    </Modal>
  );
}

export function DropCell({ label, onPress, onLongPress, selected, disabled, expanded, h, children }: {
  label: string; onPress?: () => void; onLongPress?: () => void; selected?: boolean; disabled?: boolean; expanded?: boolean; h?: number; children?: ReactNode;
}) {
  return (
    <Pressable
      accessibilityRole="button" aria-label={label} accessibilityLabel={label}
      accessibilityState={{ selected: !!selected, disabled: !!disabled, expanded }}
      disabled={disabled} onPress={disabled ? undefined : onPress} onLongPress={disabled ? undefined : onLongPress}
      {...hoverTip(label)}
      style={({ pressed }: { pressed: boolean }) => ({ height: h ?? DROP_CELL_H, alignItems: 'center', justifyContent: 'center', opacity: pressed ? 0.7 : 1 })}
    >
      {children}
    </Pressable>
  );
}

export function DropClose({ onPress, color }: { onPress: () => void; color?: string }) {
  const t = useT();
  const shade = useKitShade();
  return (
    <Pressable onPress={onPress} accessibilityRole="button" aria-label={t('task.close')} {...hoverTip(t('task.close'))}
      style={{ height: 34, alignItems: 'center', justifyContent: 'center' }}>
      <KitGlyph name="close" size={20} color={color ?? shade.text} />
    </Pressable>
  );
}
