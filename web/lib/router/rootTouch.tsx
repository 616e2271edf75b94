// Watches presses at the root without ever claiming them.
import { useEffect, type ReactNode } from 'react';
import { View } from 'react-native';
import { runShellHooks } from './hosts';

export interface PressPoint {
  x: number;
  y: number;
  t: number;
}

let lastPress: PressPoint | null = null;
/** Where and when the last press happened, for sheets anchored to it. */
export function getLastPress(): PressPoint | null {
  return lastPress;
}

const tapWatchers = new Set<(e: PointerEvent | MouseEvent) => void>();
/** Watchers told of every tap anywhere (to close things on a tap outside them). */
export function addTapWatcher(fn: (e: PointerEvent | MouseEvent) => void): () => void {
  tapWatchers.add(fn);
  return () => {
    tapWatchers.delete(fn);
  };
}
export function reportTap(e: PointerEvent | MouseEvent): void {
  for (const fn of [...tapWatchers]) fn(e);
}

let zoomKeysInstalled = false;

export function RootTouch({ children }: { children?: ReactNode }) {
  useEffect(() => {
    if (zoomKeysInstalled) return;
    zoomKeysInstalled = true;
    runShellHooks('zoomKeys');
  }, []);
  return (
    <View
      style={{ flex: 1 }}
      onPointerDownCapture={(e: { nativeEvent?: PointerEvent; clientX?: number; clientY?: number }) => {
        const ev = e.nativeEvent ?? (e as unknown as PointerEvent);
        lastPress = { x: ev.clientX ?? 0, y: ev.clientY ?? 0, t: Date.now() };
      }}
    >
      {children}
    </View>
  );
}
