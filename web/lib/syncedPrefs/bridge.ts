// Keeps the state document's `prefs` equal to the registry, so the synchroniser
// carries the preferences like any other part of the document.
import type { AppState } from '../store/types';
import { pagePrefs, type PrefsRegistry } from './registry';

/** What the bridge needs of the record store. */
export interface PrefsStore {
  isReady(): boolean;
  getState(): AppState;
  update(fn: (s: AppState) => AppState, options: { system?: boolean; undo?: boolean }): boolean;
  subscribe(fn: () => void): () => void;
}

const QUIET = { system: true, undo: false } as const;

function sameMap(a: Record<string, string>, b: Record<string, string>): boolean {
  const ka = Object.keys(a);
  if (ka.length !== Object.keys(b).length) return false;
  return ka.every((k) => Object.prototype.hasOwnProperty.call(b, k) && a[k] === b[k]);
}

const docPrefs = (s: AppState): Record<string, string> | undefined =>
  s.prefs && typeof s.prefs === 'object' ? (s.prefs as Record<string, string>) : undefined;

/**
 * Starts the bridge once the store is ready and the registry has read its
 * values; returns the stop.
 */
export function startPrefsBridge(store: PrefsStore, registry: PrefsRegistry = pagePrefs()): () => void {
  let stopped = false;
  let running = false;
  let last: unknown = undefined;
  const stops: (() => void)[] = [];

  const begin = () => {
    if (stopped || running || !store.isReady() || !registry.isReady()) return;
    running = true;
    // 1: the document takes every registry value it lacks.
    const snap = registry.prefsSnapshot() as Record<string, string>;
    const have = docPrefs(store.getState()) ?? {};
    const missing = Object.entries(snap).filter(([k]) => !Object.prototype.hasOwnProperty.call(have, k));
    if (missing.length > 0) store.update((s) => ({ ...s, prefs: { ...(docPrefs(s) ?? {}), ...Object.fromEntries(missing) } }), QUIET);
    // 2: the registry takes the document's values.
    registry.applyRemotePrefs(docPrefs(store.getState()));
    last = store.getState().prefs;

    // 3: local changes go into the document.
    stops.push(
      registry.subscribePrefs(() => {
        const cur = docPrefs(store.getState()) ?? {};
        const next = { ...cur, ...(registry.prefsSnapshot() as Record<string, string>) };
        if (sameMap(cur, next)) return;
        store.update((s) => ({ ...s, prefs: { ...(docPrefs(s) ?? {}), ...(registry.prefsSnapshot() as Record<string, string>) } }), QUIET);
        last = store.getState().prefs;
      }),
    );
  };

  // 4: later changes of the document's prefs come from the cloud.
  const onStore = () => {
    if (!running) return begin();
    const s = store.getState();
    if (s.prefs === last) return;
    last = s.prefs;
    const p = docPrefs(s);
    if (!p) {
      const snap = registry.prefsSnapshot() as Record<string, string>;
      if (Object.keys(snap).length === 0) return;
      store.update((x) => ({ ...x, prefs: { ...snap } }), QUIET);
      last = store.getState().prefs;
    } else registry.applyRemotePrefs(p);
  };

  stops.push(store.subscribe(onStore));
  void registry.prefsReady.then(() => {
    if (!stopped) begin();
  });
  begin();
  return () => {
    stopped = true;
    for (const s of stops.splice(0)) s();
  };
}
