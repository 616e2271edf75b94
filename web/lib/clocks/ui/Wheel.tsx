// A vertical picker of 0..count-1 shown as two digits; the value sits in the middle band.
import { useEffect, useRef, useState } from 'react';
import { Pressable, ScrollView, Text, View } from 'react-native';
import { pad2 } from '../cities';
import { LOOP_JUMP_MS, SETTLE_MS, WHEEL_ROWS, loopCopies, rowLook, step, valueAt } from './wheelMath';

interface Props {
  count: number;
  value: number;
  onChange: (v: number) => void;
  label: string;
  rowHeight: number;
  width: number;
  loop?: boolean;
  /** Each new value under the band while scrolling. */
  onTick?: () => void;
}

type Scroller = { scrollTo: (o: { y: number; animated?: boolean }) => void };

export function Wheel({ count, value, onChange, label, rowHeight: rowH, width, loop = false, onTick }: Props) {
  const copies = loop ? loopCopies(count) : 1;
  const middle = loop ? Math.floor(copies / 2) * count : 0;
  const ref = useRef<Scroller | null>(null);
  const [live, setLive] = useState(value);
  const under = useRef(value);
  const settle = useRef<ReturnType<typeof setTimeout> | null>(null);
  const jump = useRef<ReturnType<typeof setTimeout> | null>(null);
  const offset = useRef((middle + value) * rowH);
  const pad = ((WHEEL_ROWS - 1) / 2) * rowH;

  const place = (v: number, animated: boolean) => {
    const y = (middle + v) * rowH;
    offset.current = y;
    ref.current?.scrollTo({ y, animated });
  };

  useEffect(() => {
    if (under.current !== value || Math.abs(offset.current - (middle + value) * rowH) > 1) {
      under.current = value;
      setLive(value);
      place(value, false);
    }
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [value, rowH]);
  useEffect(() => {
    const id = setTimeout(() => place(value, false), 0);
    return () => clearTimeout(id);
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);
  useEffect(() => () => {
    if (settle.current) clearTimeout(settle.current);
    if (jump.current) clearTimeout(jump.current);
  }, []);

  const choose = (v: number) => {
    under.current = v;
    setLive(v);
    place(v, true);
    if (v !== value) onChange(v);
  };

  const onScroll = (e: { nativeEvent: { contentOffset: { y: number } } }) => {
    const y = e.nativeEvent.contentOffset.y;
    offset.current = y;
    const v = valueAt(y, rowH, count);
    if (v !== under.current) {
      under.current = v;
      setLive(v);
      onTick?.();
    }
    if (settle.current) clearTimeout(settle.current);
    settle.current = setTimeout(() => {
      const index = Math.round(offset.current / rowH);
      const exact = index * rowH;
      if (Math.abs(exact - offset.current) > 0.5) {
        offset.current = exact;
        ref.current?.scrollTo({ y: exact, animated: true });
      }
      if (v !== value) onChange(v);
      if (loop) {
        if (jump.current) clearTimeout(jump.current);
        jump.current = setTimeout(() => place(v, false), LOOP_JUMP_MS);
      }
    }, SETTLE_MS);
  };

  const onKeyDown = (e: { key: string; preventDefault: () => void }) => {
    const by = e.key === 'ArrowDown' ? 1 : e.key === 'ArrowUp' ? -1 : e.key === 'PageDown' ? 5 : e.key === 'PageUp' ? -5 : 0;
    if (!by) return;
    e.preventDefault();
    const v = step(value, by, count, loop);
    onTick?.();
    choose(v);
  };

  const name = `${label}: ${pad2(live)}`;
  const rows = Array.from({ length: count * copies }, (_, i) => i);
  return (
    <View
      role="slider"
      aria-label={name}
      aria-valuemin={0}
      aria-valuemax={count - 1}
      aria-valuenow={live}
      aria-valuetext={pad2(live)}
      focusable
      tabIndex={0}
      onKeyDown={onKeyDown}
      accessibilityActions={[{ name: 'increment' }, { name: 'decrement' }]}
      onAccessibilityAction={(e: { nativeEvent: { actionName: string } }) => choose(step(value, e.nativeEvent.actionName === 'increment' ? 1 : -1, count, loop))}
      style={{ width, height: rowH * WHEEL_ROWS, position: 'relative' }}
    >
      <View pointerEvents="none" style={{ position: 'absolute', left: 0, right: 0, top: pad, height: rowH, borderRadius: 12, backgroundColor: '#EEF2FA', borderWidth: 1, borderColor: '#C9D4EA' }} />
      <ScrollView
        ref={ref}
        onScroll={onScroll}
        scrollEventThrottle={16}
        showsVerticalScrollIndicator={false}
        contentContainerStyle={{ paddingTop: pad, paddingBottom: pad }}
        contentOffset={{ x: 0, y: (middle + value) * rowH }}
        style={{ height: rowH * WHEEL_ROWS }}
      >
        {rows.map((i) => {
          const v = i % count;
          const look = rowLook(i - (middle + live));
          return (
            <Pressable key={i} onPress={() => choose(v)} tabIndex={-1} aria-hidden style={{ height: rowH, alignItems: 'center', justifyContent: 'center', outlineStyle: 'none' }}>
              <Text style={{ fontSize: Math.round(rowH * 0.55), fontWeight: '600', color: '#1C2233', opacity: look.opacity, transform: [{ scale: look.scale }], fontVariant: ['tabular-nums'] } as never}>
                {pad2(v)}
              </Text>
            </Pressable>
          );
        })}
      </ScrollView>
    </View>
  );
}
