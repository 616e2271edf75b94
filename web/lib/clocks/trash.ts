// Clock items in the trash: the run or preset leaves the clock store when its
// trash entry is made, and comes back into it when the entry is restored.
import { restore, trashClock, type RestoreResult } from '../trash';
import type { AppState } from '../store/types';
import { putBackClock, takeFromClock, type ClockTrashItem } from './store';

type Update = (fn: (s: AppState) => AppState) => unknown;

/** Moves a history run or preset to the trash under the given title; false when it is gone already. */
export function trashClockItem(update: Update, kind: 'run' | 'preset', id: string, title: string): boolean {
  const item = takeFromClock(kind, id);
  if (!item) return false;
  update((s) => trashClock(s, title, item));
  return true;
}

/** Restores a trash entry; a clock entry's run or preset goes back into the clock store. */
export function restoreWithClock(state: AppState, entryId: string): RestoreResult {
  const e = state.trash.find((x) => x.id === entryId);
  if (e?.kind === 'clock' && e.clock) putBackClock(e.clock as ClockTrashItem);
  return restore(state, entryId);
}
