// A check mark at the press point: rises, holds, falls, then onEnd.
import React, { useEffect, useRef, useState } from 'react';
import { View } from 'react-native';
import { SheetIcon } from '../kit/SheetIcon';

export const CHECK_RISE_MS = 110;
export const CHECK_HOLD_MS = 260;
export const CHECK_FALL_MS = 130;
const SIZE = 26;

type Phase = 'start' | 'up' | 'down';

export function CheckFlash({ x, y, onEnd }: { x: number; y: number; onEnd: () => void }) {
  const [phase, setPhase] = useState<Phase>('start');
  const end = useRef(onEnd);
  end.current = onEnd;
  useEffect(() => {
    const timers = [
      setTimeout(() => setPhase('up'), 0),
      setTimeout(() => setPhase('down'), CHECK_RISE_MS + CHECK_HOLD_MS),
      setTimeout(() => end.current(), CHECK_RISE_MS + CHECK_HOLD_MS + CHECK_FALL_MS),
    ];
    return () => timers.forEach(clearTimeout);
  }, []);
  const on = phase === 'up';
  return (
    <View pointerEvents="none" style={{ position: 'absolute', left: x - SIZE / 2, top: y - SIZE / 2, width: SIZE, height: SIZE }} testID="check-flash">
      <View
        style={{
          width: SIZE,
          height: SIZE,
          borderRadius: SIZE / 2,
          backgroundColor: '#FFFFFF',
          alignItems: 'center',
          justifyContent: 'center',
          opacity: on ? 1 : 0,
          transform: [{ scale: on ? 1 : 0.4 }],
          transitionProperty: 'opacity, transform',
          transitionDuration: (phase === 'down' ? CHECK_FALL_MS : CHECK_RISE_MS) + 'ms',
        } as never}
      >
        <SheetIcon name="checkmark-circle" size={SIZE} color="#2FA866" />
      </View>
    </View>
  );
}

/** The layout's check-flash slot: the store's done flash at its point. */
export function CheckFlashSlot({ flash, onEnd }: { flash: { id: string | number; [k: string]: unknown }; onEnd: () => void }) {
  const x = typeof flash.x === 'number' ? flash.x : 0;
  const y = typeof flash.y === 'number' ? flash.y : 0;
  return <CheckFlash key={flash.id} x={x} y={y} onEnd={onEnd} />;
}
