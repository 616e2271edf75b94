// The event reminder host: while the page lives, future events that are
// neither shared nor skipped become inbox tasks, also when they arrive later
// from another device. Event reminders themselves ride on the desktop reminder
// list, which rebuilds whenever an event's reminder fields change.

import { useEffect } from 'react';
import { startDesktopAlerts, type AlertStore } from '../reminders/desktopHost';
import { baseKeys, type AlertSettings } from '../reminders/times';
import type { UpdateOptions } from '../store/core';
import { useStore } from '../store/store';
import type { AppState } from '../store/types';
import { migrateEvents159, needsEventMigration } from './events';
import { setAlertEditorOpener } from './eventReminder';
import { openWhen } from '../reminders/editorRequests';

/** What the host needs of the record store. */
export interface EventStore {
  isReady(): boolean;
  getState(): AppState;
  update(fn: (s: AppState) => AppState, options?: UpdateOptions): boolean;
  subscribe(fn: () => void): () => void;
}

export interface EventHostOptions {
  now?: () => Date;
  /** Starts the desktop reminder list of the store; shared with its own host, so nothing is sent twice. */
  desktop?: ((store: EventStore) => () => void) | null;
}

export function startEventReminders(store: EventStore, options: EventHostOptions = {}): () => void {
  const now = options.now ?? (() => new Date());
  let seen: unknown = null;
  const check = () => {
    if (!store.isReady()) return;
    const s = store.getState();
    if (s.journal === seen) return;
    seen = s.journal;
    if (!needsEventMigration(s, now())) return;
    store.update((x) => migrateEvents159(x, baseKeys(x.settings as AlertSettings), now()), { system: true, undo: false });
    seen = store.getState().journal;
  };
  const unsubscribe = store.subscribe(check);
  const desktop =
    options.desktop === undefined
      ? (s: EventStore) => ('getSnapshot' in s && 't' in s ? startDesktopAlerts(s as EventStore & AlertStore) : () => {})
      : options.desktop;
  const stopDesktop = desktop ? desktop(store) : () => {};
  check();
  return () => {
    unsubscribe();
    stopDesktop();
  };
}

/** Mount once in the root layout, inside the store provider; renders nothing. */
export function EventReminderHost(): null {
  const { store } = useStore();
  useEffect(() => startEventReminders(store), [store]);
  // An event's reminder is edited in the same "When?" sheet as a task's.
  useEffect(() => {
    setAlertEditorOpener((r) =>
      openWhen({
        title: r.title,
        due: r.due,
        keys: r.keys,
        custom: r.custom as string[],
        canRemove: r.canRemove,
        allowRoutine: false,
        onSave: (due, saved) => r.onSave(due, saved.keys, saved.custom),
        onRemove: r.onRemove,
      }),
    );
    return () => setAlertEditorOpener(null);
  }, []);
  return null;
}
