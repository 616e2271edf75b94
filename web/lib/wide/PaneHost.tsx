// Draws the top entry of a tab's pane stack. A new screen is laid out
// invisibly over the shown one, so the pane never flashes empty.
import { Suspense, useEffect, useRef, useState, type ReactNode } from 'react';
import { View } from 'react-native';
import { Watermark } from '../kit/frame/Watermark';
import { PANE_SHOW_MAX_MS, type Tab } from './constants';
import { usePaneStack } from './hooks';
import { PaneContext } from './menu';
import { paneScreenFor } from './paneScreens';
import { topOf, type PaneEntry } from './paths';

/** An empty pane: its content (watermark, drop area) is added by the modules that own it. */
let emptyContent: (() => ReactNode) | null = null;
export function setPaneEmptyContent(fn: (() => ReactNode) | null): void {
  emptyContent = fn;
}

export function PaneEmpty() {
  return (
    <View style={{ flex: 1 }} dataSet={{ paneEmpty: '1' }}>
      <Watermark />
      {emptyContent?.()}
    </View>
  );
}

function PaneScreen({ entry }: { entry: PaneEntry }) {
  const Screen = paneScreenFor(entry.route);
  if (!Screen) return null;
  return (
    <PaneContext.Provider value={entry}>
      <Suspense fallback={null}>
        <Screen />
      </Suspense>
    </PaneContext.Provider>
  );
}

const FILL = { position: 'absolute', left: 0, top: 0, right: 0, bottom: 0 } as const;

export function PaneHost({ tab, fallback }: { tab: Tab; fallback?: ReactNode }) {
  const stack = usePaneStack(tab);
  const top = topOf(stack);
  const drawable = top && paneScreenFor(top.route) ? top : null;
  const [shown, setShown] = useState<PaneEntry | null>(drawable);
  const pending = drawable && drawable.key !== shown?.key ? drawable : null;
  const timers = useRef<{ frame: number | null; timer: ReturnType<typeof setTimeout> | null }>({ frame: null, timer: null });

  const clear = () => {
    const t = timers.current;
    if (t.frame !== null && typeof cancelAnimationFrame === 'function') cancelAnimationFrame(t.frame);
    if (t.timer !== null) clearTimeout(t.timer);
    t.frame = null;
    t.timer = null;
  };

  useEffect(() => {
    if (!drawable) {
      clear();
      setShown(null);
      return;
    }
    if (!pending) return;
    const entry = pending;
    timers.current.timer = setTimeout(() => setShown(entry), PANE_SHOW_MAX_MS);
    return clear;
  }, [drawable?.key, pending?.key]); // eslint-disable-line react-hooks/exhaustive-deps

  const onPendingLayout = () => {
    if (!pending || typeof requestAnimationFrame !== 'function') return;
    const entry = pending;
    const t = timers.current;
    if (t.frame !== null) cancelAnimationFrame(t.frame);
    t.frame = requestAnimationFrame(() => {
      t.frame = requestAnimationFrame(() => {
        t.frame = null;
        setShown(entry);
      });
    });
  };

  if (!drawable) return <>{fallback ?? <PaneEmpty />}</>;
  return (
    <View style={{ flex: 1 }}>
      {shown && (
        <View key={shown.key} style={FILL}>
          <PaneScreen entry={shown} />
        </View>
      )}
      {pending && (
        <View
          key={pending.key}
          style={[FILL, { opacity: 0 }]}
          pointerEvents="none"
          aria-hidden
          dataSet={{ panePending: "1" }}
          onLayout={onPendingLayout}
        >
          <PaneScreen entry={pending} />
        </View>
      )}
    </View>
  );
}
