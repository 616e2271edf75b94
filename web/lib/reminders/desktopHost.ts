// Keeps the host's reminder list current for the page's whole life: rebuilt
// when something it depends on changes and when the window comes back into
// view. There is no timer; moments that pass simply drop out at the next
// rebuild.

import { useEffect } from 'react';
import { IS_DESKTOP } from '../bridge';
import type { StoreSnapshot } from '../store/core';
import { useStore } from '../store/store';
import { alertsSignature, hiddenListIds, syncTaskAlerts, type Translate } from './desktop';

/** What the list needs of the record store. */
export interface AlertStore {
  subscribe(fn: () => void): () => void;
  getSnapshot(): Pick<StoreSnapshot, 'ready' | 'state' | 'lang'>;
  t: Translate;
}

export interface DesktopAlertsOptions {
  /** Defaults to the desktop flag of the host bridge. */
  desktop?: boolean;
  doc?: Pick<Document, 'visibilityState' | 'addEventListener' | 'removeEventListener'>;
  sync?: typeof syncTaskAlerts;
}

const running = new Map<AlertStore, { stop: () => void; users: number }>();

function watch(store: AlertStore, doc: DesktopAlertsOptions['doc'], sync: typeof syncTaskAlerts): () => void {
  let last: string | null = null;
  let seenState: unknown = null;
  let seenLang: string | null = null;

  const rebuild = (always: boolean) => {
    const snap = store.getSnapshot();
    if (!snap.ready) return;
    // Notices and flashes also wake the store; only a new document or language can change the list.
    if (!always && snap.state === seenState && snap.lang === seenLang) return;
    seenState = snap.state;
    seenLang = snap.lang;
    const sig = alertsSignature(snap.state, snap.lang);
    if (!always && sig === last) return;
    last = sig;
    void sync(snap.state, hiddenListIds(snap.state), store.t);
  };

  const unsubscribe = store.subscribe(() => rebuild(false));
  let hidden = doc?.visibilityState === 'hidden';
  const onVisibility = () => {
    const nowHidden = doc?.visibilityState === 'hidden';
    if (hidden && !nowHidden) rebuild(true);
    hidden = nowHidden;
  };
  doc?.addEventListener('visibilitychange', onVisibility);
  rebuild(false);
  return () => {
    unsubscribe();
    doc?.removeEventListener('visibilitychange', onVisibility);
  };
}

/**
 * Starts keeping the list of one store current; returns the stop. Starting
 * twice on one store shares the watcher, so a start task and a mounted host
 * never send twice. Off the desktop host nothing is watched.
 */
export function startDesktopAlerts(store: AlertStore, options: DesktopAlertsOptions = {}): () => void {
  const desktop = options.desktop ?? IS_DESKTOP;
  if (!desktop) return () => {};
  let entry = running.get(store);
  if (!entry) {
    const doc = options.doc ?? (typeof document === 'undefined' ? undefined : document);
    entry = { stop: watch(store, doc, options.sync ?? syncTaskAlerts), users: 0 };
    running.set(store, entry);
  }
  entry.users += 1;
  let stopped = false;
  return () => {
    if (stopped) return;
    stopped = true;
    const e = running.get(store);
    if (!e) return;
    e.users -= 1;
    if (e.users <= 0) {
      running.delete(store);
      e.stop();
    }
  };
}

/** Mount inside the store provider while signed in; renders nothing. */
export function DesktopAlertsHost(): null {
  const { store } = useStore();
  useEffect(() => startDesktopAlerts(store), [store]);
  return null;
}
