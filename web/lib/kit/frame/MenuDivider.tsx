// The draggable line between the side menu and the pane.
import { useRef } from 'react';
import { View } from 'react-native';
import { useT } from '../../i18n';
import { INK } from '../../theme/palette';
import { getWideState, saveMenuWidth, setMenuWidth } from '../../wide/state';
import { DIVIDER_W } from '../../wide/constants';
import { hoverTip } from '../hoverTip';
import { dividerWidth } from './layout';

export const GRIP = { w: 6, h: 44, radius: 3, color: '#9A927C' } as const;

type Ptr = { clientX: number; pointerId: number; currentTarget: { setPointerCapture?: (id: number) => void } };

export function MenuDivider({ floor }: { floor: number }) {
  const t = useT();
  const drag = useRef<{ x: number; start: number } | null>(null);
  const label = t('x147d.dragLine');
  const screenRtl = () => typeof document !== 'undefined' && document.documentElement.dir === 'rtl';
  const end = () => {
    if (!drag.current) return;
    drag.current = null;
    saveMenuWidth();
  };
  const tip = hoverTip(label);
  return (
    <View
      role="separator" aria-orientation="vertical" aria-label={label} {...tip}
      onPointerDown={(e: Ptr) => {
        e.currentTarget.setPointerCapture?.(e.pointerId);
        drag.current = { x: e.clientX, start: getWideState().shownMenu };
        tip.onPointerDown?.();
      }}
      onPointerMove={(e: Ptr) => {
        const d = drag.current;
        if (!d) return;
        setMenuWidth(dividerWidth(d.start, e.clientX - d.x, floor, screenRtl()));
      }}
      onPointerUp={() => { end(); tip.onPointerUp?.(); }}
      onPointerCancel={end}
      onLostPointerCapture={end}
      style={{ width: DIVIDER_W, alignSelf: 'stretch', alignItems: 'center', justifyContent: 'center', cursor: 'pointer', touchAction: 'none' }}
    >
      <View style={{ position: 'absolute', top: 0, bottom: 0, width: 2, backgroundColor: INK.border }} />
      <View style={{ width: GRIP.w, height: GRIP.h, borderRadius: GRIP.radius, backgroundColor: GRIP.color }} />
    </View>
  );
}
