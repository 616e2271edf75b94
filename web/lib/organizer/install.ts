// Connects the organizer to the store, the trash and the load repairs. Call
// once at page start, after the texts and the loader are installed.
import { acctBundleRestored, ensureBizDocs, ensureStaffList, restoreAcctEntry, retireLists } from '../acct/cores';
import { READY_REPAIRS, setReadyRepairs, type ReadyRepair } from '../migrate/repairs';
import { suppliersToCards } from '../suppliers';
import { plugins } from '../store/plugins';
import { setResumeFromNow } from '../store/recurring';
import type { RecordStore } from '../store/core';
import type { AppState, TrashEntry } from '../store/types';
import { setRestoreHooks } from '../trash';
import { migrateFinance, removeLegacyFinanceLists } from './finance';
import { resumeFromNow, rollRepeats } from './tasks';
import { putBackClock, type ClockTrashItem } from '../clocks/store';

/** How often repeating tasks are rolled forward to now. */
export const ROLL_EVERY_MS = 30_000;

const langOf = (s: AppState): string =>
  (typeof s.settings?.language === 'string' && s.settings.language) || plugins.deviceLanguage();

const byId = (id: string): ReadyRepair => {
  const r = READY_REPAIRS.find((x) => x.id === id);
  if (!r) throw new Error(`no ready repair ${id}`);
  return r;
};

/** Every repair the store runs once ready, in the order they build on each other. */
export const ORGANIZER_READY_REPAIRS: readonly ReadyRepair[] = [
  { id: 'homeFinanceEntries', run: migrateFinance },
  byId('financeModes'),
  { id: 'legacyFinanceLists', run: removeLegacyFinanceLists },
  byId('oldListAnchors'),
  byId('oldMineNames'),
  { id: 'acctBizDocs', run: (s) => ensureBizDocs(s, langOf(s)) },
  { id: 'acctStaffList', run: (s) => ensureStaffList(s, langOf(s)) },
  { id: 'acctRetiredLists', run: retireLists },
  { id: 'legacySuppliers', run: suppliersToCards },
];

/** Accounting cores come back by the bookkeeping rules; their files follow on the next tick. */
export function restoreAccountingCore(state: AppState, entry: TrashEntry): { state: AppState; fileIds: string[] } | null {
  const r = restoreAcctEntry(state, entry);
  if (r && r.fileIds.length) acctBundleRestored(r.fileIds);
  return r;
}

/** Ids of the lists the user may only look at: shared with the user as view-only. */
export function viewOnlyListIds(s: AppState): Set<string> {
  const viewShares = new Set((s.shares ?? []).filter((x) => x && x.role === 'view').map((x) => x.id));
  const out = new Set<string>();
  if (viewShares.size === 0) return out;
  const viewed = (r: { shareId?: string } | undefined) => !!r?.shareId && viewShares.has(r.shareId);
  const drawerOf = new Map<string, boolean>();
  for (const k of s.cabinets ?? []) if (viewed(k)) for (const g of k.groupIds ?? []) drawerOf.set(g, true);
  const viaFolder = new Set<string>();
  for (const g of s.groups ?? []) if (viewed(g) || drawerOf.get(g.id)) for (const id of g.listIds ?? []) viaFolder.add(id);
  for (const l of s.categories) if (viewed(l) || viaFolder.has(l.id)) out.add(l.id);
  return out;
}

/** Rolls repeating tasks forward to now as a change of the program itself; false when nothing moved. */
export function rollNow(store: Pick<RecordStore, 'getState' | 'isReady' | 'update'>, now: Date = new Date()): boolean {
  if (!store.isReady()) return false;
  const state = store.getState();
  const locked = viewOnlyListIds(state);
  const next = rollRepeats(state, now, (id) => !locked.has(id));
  if (next === state) return false;
  return store.update(() => next, { system: true, undo: false });
}

/**
 * Rolls every ROLL_EVERY_MS and whenever the page becomes active again.
 * Returns the function that stops it.
 */
export function startRepeatRolling(store: Pick<RecordStore, 'getState' | 'isReady' | 'update'>, now: () => Date = () => new Date()): () => void {
  const tick = () => {
    try {
      rollNow(store, now());
    } catch (e) {
      // A bad record must not stop the timer for every other task.
      console.error(e);
    }
  };
  const timer = setInterval(tick, ROLL_EVERY_MS);
  const onVisible = () => {
    if (typeof document === 'undefined' || document.visibilityState === 'visible') tick();
  };
  const hasWindow = typeof window !== 'undefined';
  if (typeof document !== 'undefined') document.addEventListener('visibilitychange', onVisible);
  if (hasWindow) window.addEventListener('focus', onVisible);
  return () => {
    clearInterval(timer);
    if (typeof document !== 'undefined') document.removeEventListener('visibilitychange', onVisible);
    if (hasWindow) window.removeEventListener('focus', onVisible);
  };
}

/** Installs every hook the organizer fills; the store is the page's one store. */
export function installOrganizer(store: Pick<RecordStore, 'getState' | 'isReady' | 'update'>): () => void {
  setResumeFromNow(resumeFromNow);
  setRestoreHooks({ restoreAccountingCore, restoreClockItem: (item) => putBackClock(item as ClockTrashItem) });
  setReadyRepairs(ORGANIZER_READY_REPAIRS);
  return startRepeatRolling(store);
}
