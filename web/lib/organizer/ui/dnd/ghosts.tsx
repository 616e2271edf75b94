// Rows that just left a list keep their space for a moment, so the rows below
// do not jump while the user is still looking at the spot.
import { useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState } from 'react';
import { View } from 'react-native';

export const GHOST_MS = 500;
export const GHOST_SETTLE_MS = 1200;
export const GHOST_MAX = 3;

export interface Ghost { id: string; index: number; height: number }
export type GhostEntry<T> = { item: T; ghost?: undefined } | { ghost: Ghost; item?: undefined };

/** The rows that became ghosts when the ids went from prev to next. */
export function ghostsFor(prev: readonly string[], next: readonly string[], heights: ReadonlyMap<string, number>, mountedMs: number): Ghost[] {
  if (mountedMs < GHOST_SETTLE_MS) return [];
  const kept = new Set(next);
  const gone: Ghost[] = [];
  prev.forEach((id, index) => {
    const h = heights.get(id);
    if (!kept.has(id) && h) gone.push({ id, index, height: h });
  });
  // Many rows leaving at once is a different view, not a change to follow.
  return gone.length >= 1 && gone.length <= GHOST_MAX ? gone : [];
}

/** The items with each ghost at its old index. */
export function withGhosts<T>(items: readonly T[], ghosts: readonly Ghost[]): GhostEntry<T>[] {
  const out: GhostEntry<T>[] = items.map((item) => ({ item }));
  for (const g of [...ghosts].sort((a, b) => a.index - b.index)) out.splice(Math.min(g.index, out.length), 0, { ghost: g });
  return out;
}

export function useGhosts<T>(items: readonly T[], idOf: (item: T) => string, resetKey: string) {
  const ids = items.map(idOf);
  const sig = ids.join('\u0001');
  const mountedAt = useRef(Date.now());
  const heights = useRef(new Map<string, number>());
  const prev = useRef<string[]>(ids);
  const prevKey = useRef(resetKey);
  const timers = useRef<ReturnType<typeof setTimeout>[]>([]);
  const [ghosts, setGhosts] = useState<Ghost[]>([]);
  useEffect(() => () => timers.current.forEach(clearTimeout), []);
  useLayoutEffect(() => {
    const last = prev.current;
    prev.current = ids;
    if (prevKey.current !== resetKey) {
      prevKey.current = resetKey;
      setGhosts([]);
      return;
    }
    const fresh = ghostsFor(last, ids, heights.current, Date.now() - mountedAt.current);
    const back = new Set(ids);
    setGhosts((g) => {
      const left = g.filter((x) => !back.has(x.id));
      return fresh.length || left.length !== g.length ? [...left, ...fresh] : g;
    });
    if (fresh.length) {
      const gone = new Set(fresh.map((x) => x.id));
      timers.current.push(setTimeout(() => setGhosts((g) => g.filter((x) => !gone.has(x.id))), GHOST_MS));
    }
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [sig, resetKey]);
  const measure = useCallback(
    (id: string) => (e: { nativeEvent: { layout: { height: number } } }) => {
      heights.current.set(id, e.nativeEvent.layout.height);
    },
    [],
  );
  const entries = useMemo(() => withGhosts(items, ghosts), [items, ghosts]);
  return { entries, measure };
}

export function GhostSpace({ height }: { height: number }) {
  return <View aria-hidden style={{ height }} />;
}
