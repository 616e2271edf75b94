// Header buttons: icon buttons, back and forward, undo and redo, the star tile.
import { useCallback, type ReactNode } from 'react';
import { Pressable, View } from 'react-native';
import { useT } from '../../i18n';
import { useStore } from '../../store/store';
import { useUndo } from '../../store/undo';
import { useDing } from '../../sounds/useDing';
import { useStarColor } from '../../theme/marks';
import { useWide } from '../../wide/hooks';
import { nav } from '../../wide/nav';
import { goBackScreen, goForwardScreen, useCanGoBackScreen, useCanGoForwardScreen } from '../../history/history';
import { hoverTip } from '../hoverTip';
import { FrameIcon } from '../FrameIcon';
import { ShimmerIcon } from '../glyphs/shimmer';
import { ARROW_RING, DISABLED_OPACITY, HEAD_BOX, LOGO_CORNER, NAV_ICON, PH_HEAD_ICON, PH_TAP } from './measures';
import { backSide } from './layout';
import { ZoomDropButton } from '../../zoom/buttons';

export interface HeadSize { box: number; icon: number; wide: boolean }

export function useHeadSize(): HeadSize {
  const wide = useWide();
  return wide ? { box: HEAD_BOX, icon: NAV_ICON, wide } : { box: PH_TAP, icon: PH_HEAD_ICON, wide };
}

/** Gives the header's icon and box sizes to a render function. */
export function HeadSized({ children }: { children: (s: HeadSize) => ReactNode }) {
  return <>{children(useHeadSize())}</>;
}

export function HeaderIcon({ name, onPress, label, color = '#111111', selected, disabled, size, box, shimmer }: {
  name: string; onPress?: () => void; label: string; color?: string; selected?: boolean; disabled?: boolean; size?: number; box?: number;
  /** Shimmers this many times whenever it comes into view. */
  shimmer?: number;
}) {
  const s = useHeadSize();
  const star = useStarColor();
  const side = box ?? s.box;
  return (
    <Pressable
      accessibilityRole="button" aria-label={label} accessibilityState={{ selected: !!selected, disabled: !!disabled }}
      disabled={disabled} onPress={disabled ? undefined : onPress} {...hoverTip(label)}
      style={{ width: side, height: side, alignItems: 'center', justifyContent: 'center', opacity: disabled ? DISABLED_OPACITY : 1 }}
    >
      {shimmer ? (
        <ShimmerIcon size={size ?? s.icon} color={selected ? star : color} times={shimmer}
          render={(c) => <FrameIcon name={name} size={size ?? s.icon} color={c} />} />
      ) : (
        <FrameIcon name={name} size={size ?? s.icon} color={selected ? star : color} />
      )}
    </Pressable>
  );
}

function RingButton({ icon, label, disabled, onPress, side, round, mirrored }: {
  icon: string; label: string; disabled: boolean; onPress: () => void; side: number; round?: boolean; mirrored?: boolean;
}) {
  return (
    <Pressable
      accessibilityRole="button" aria-label={label} accessibilityState={{ disabled }} disabled={disabled}
      onPress={disabled ? undefined : onPress} {...hoverTip(label)}
      style={{
        width: side, height: side, borderRadius: round ? side / 2 : side * LOGO_CORNER, backgroundColor: ARROW_RING,
        alignItems: 'center', justifyContent: 'center', opacity: disabled ? DISABLED_OPACITY : 1,
      }}
    >
      <View style={mirrored ? { transform: [{ scaleX: -1 }] } : null}>
        <FrameIcon name={icon} size={Math.round(side * 0.62)} color="#FFFFFF" />
      </View>
    </Pressable>
  );
}

export function TopBack({ size, box }: { color?: string; size?: number; box?: number }) {
  const t = useT();
  const { rtl } = useStore();
  const s = useHeadSize();
  const can = useCanGoBackScreen();
  const icon = size ?? s.icon;
  const side = Math.max(PH_TAP, backSide(icon, box ?? s.box + 4, (box ?? s.box) + 6));
  return <RingButton icon={rtl ? 'arrow-forward' : 'arrow-back'} label={t(can ? 'category.back' : 'x126a.noBack')} disabled={!can} onPress={goBackScreen} side={side} />;
}

/** Forward above back, in one column. */
export function TopBackFwd({ box, h }: { color?: string; size?: number; box?: number; h?: number }) {
  const t = useT();
  const { rtl } = useStore();
  const s = useHeadSize();
  const canBack = useCanGoBackScreen();
  const canFwd = useCanGoForwardScreen();
  const height = h ?? (box ?? s.box) * 2;
  const side = Math.max(PH_TAP * 0.75, Math.floor((height - 4) / 2));
  return (
    <View style={{ gap: 4, alignItems: 'center', justifyContent: 'center' }}>
      <RingButton icon={rtl ? 'arrow-back' : 'arrow-forward'} label={t(canFwd ? 'x144a.forward' : 'x144a.noForward')} disabled={!canFwd} onPress={goForwardScreen} side={side} />
      <RingButton icon={rtl ? 'arrow-forward' : 'arrow-back'} label={t(canBack ? 'category.back' : 'x126a.noBack')} disabled={!canBack} onPress={goBackScreen} side={side} />
    </View>
  );
}

/** Undo and redo of the last changes, round and dark. */
export function UndoRedo({ side }: { side?: number }) {
  const t = useT();
  const { update } = useStore();
  const s = useHeadSize();
  const guarded = useCallback((fn: Parameters<typeof update>[0], o: { undo: false }) => void update(fn, o), [update]);
  const u = useUndo(guarded);
  const ding = useDing();
  const d = side ?? (s.wide ? s.box - 4 : Math.round(PH_TAP * 0.9));
  return (
    <View style={{ flexDirection: 'row', gap: 6, alignItems: 'center' }}>
      <RingButton icon="refresh" label={t('undo.label')} disabled={u.count === 0} onPress={() => { ding(); u.onPress(); }} side={d} round />
      <RingButton icon="refresh" label={t('undo.redo')} disabled={u.redoCount === 0} onPress={() => { ding(); u.onRedo(); }} side={d} round mirrored />
    </View>
  );
}

/** A rounded square in the star colour behind a selected glyph. */
export function StarTile({ size, color, children }: { size: number; color?: string; children?: ReactNode }) {
  const star = useStarColor();
  return (
    <View style={{ width: size, height: size, borderRadius: 0.2 * size, backgroundColor: color ?? star, alignItems: 'center', justifyContent: 'center' }}>
      {children}
    </View>
  );
}

/** The zoom magnifier at header size. */
export function HeaderZoom({ color = '#111111' }: { color?: string }) {
  const s = useHeadSize();
  return <ZoomDropButton size={s.icon} box={s.box} color={color} />;
}

/** On narrow windows a calendar button that opens the calendar; nothing when wide. */
export function PhoneCalendarIcon({ color }: { color?: string }) {
  const t = useT();
  const wide = useWide();
  if (wide) return null;
  return <HeaderIcon name="calendar-outline" label={t('calendar.title')} onPress={() => nav.push('/calendar')} color={color} />;
}
