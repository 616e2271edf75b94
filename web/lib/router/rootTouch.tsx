// Watches presses at the root without ever claiming them.
import { useEffect, useRef, type ReactNode, type RefObject } from 'react';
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

/** Listens to presses under `ref` in the capture phase: before anything inside can stop them. */
export function useCapturePress(ref: RefObject<unknown>, fn: (e: PointerEvent) => void): void {
  const latest = useRef(fn);
  latest.current = fn;
  useEffect(() => {
    const el = ref.current as EventTarget | null;
    if (!el || typeof el.addEventListener !== 'function') return;
    const on = (e: Event) => latest.current(e as PointerEvent);
    el.addEventListener('pointerdown', on, true);
    return () => el.removeEventListener('pointerdown', on, true);
  }, [ref]);
}

/** Reports every tap inside to the tap watchers, never claiming it. */
export function TapCapture({ children }: { children?: ReactNode }) {
  const ref = useRef<unknown>(null);
  useCapturePress(ref, reportTap);
  return (
    <View ref={ref} style={{ flex: 1 }}>
      {children}
    </View>
  );
}

export function RootTouch({ children }: { children?: ReactNode }) {
  const ref = useRef<unknown>(null);
  useEffect(() => {
    if (zoomKeysInstalled) return;
    zoomKeysInstalled = true;
    runShellHooks('zoomKeys');
  }, []);
  useCapturePress(ref, (ev) => {
    lastPress = { x: ev.clientX ?? 0, y: ev.clientY ?? 0, t: Date.now() };
  });
  return (
    <View ref={ref} style={{ flex: 1 }}>
      {children}
    </View>
  );
}
