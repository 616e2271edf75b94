// Carries out a reset of all data once its countdown ran out, and takes one
// back: the records, the shares I own (other members inherit them), the
// Instant Files cards and the undo steps.
import type { Firestore } from '../cloud/index';
import { filesAccount, restoreResetFiles, resetFiles, setFiles } from '../files/index';
import type { RecordStore } from '../store/core';
import type { AppState } from '../store/types';
import { syncSwitches, type SyncSwitches } from '../sync/pause';
import { keepOthersShares, setShares } from '../shares/attach';
import { quitShare } from '../shares/cloud';
import { resetAll, restoreAll } from './reset';
import { resetAcctData, restoreAcctData } from '../acct/deviceData';
import { getAccount } from '../router/account';

export const UNDO_CLEAR_MS = 100;

export interface ResetEnv {
  store: Pick<RecordStore, 'getState' | 'update' | 'undo'>;
  /** The signed-in account's uid and database, when there is one. */
  cloud?: { uid: string; db: Firestore } | null;
  switches?: SyncSwitches;
  now?: () => number;
  /** The Instant Files store, when an account has it bound. */
  files?: { bound: () => boolean; update: typeof setFiles };
  /** Anything else on screen that belongs to the old data (the wide view). */
  onReset?: () => void;
  /** The bookkeeping kept on this device (ledger and recognition queue) of the account. */
  acct?: { reset: (uid: string, o: { fresh: boolean }) => Promise<void>; restore: (uid: string) => Promise<void> };
}

// The account whose device data the reset concerns: the signed-in one.
const signedIn = (env: Pick<ResetEnv, 'store' | 'cloud'>) => env.cloud?.uid ?? getAccount()?.uid ?? env.store.getState().settings.accountUid;

const defaultAcct = { reset: (uid: string, o: { fresh: boolean }) => resetAcctData(uid, o), restore: (uid: string) => restoreAcctData(uid) };

const defaultFiles = { bound: () => !!filesAccount(), update: setFiles };

/** resetAll, with the shares of others and their records kept. */
export function resetState(state: AppState, now: number): AppState {
  return keepOthersShares(state, resetAll(state, now));
}

/** Runs the reset; resolves when every share of mine was quit (or failed to). */
export async function runReset(env: ResetEnv): Promise<void> {
  const sw = env.switches ?? syncSwitches;
  const now = (env.now ?? Date.now)();
  const before = env.store.getState();
  const mine = (before.shares ?? []).filter((s) => s && s.role === 'owner').map((s) => s.id);
  for (const id of mine) sw.markClosing(id);
  env.store.update((s) => resetState(s, now), { system: true, undo: false });
  const at = env.store.getState().resetBackup?.at ?? new Date(now).toISOString();
  const files = env.files ?? defaultFiles;
  if (files.bound()) files.update((f) => resetFiles(f, at));
  const uid = signedIn(env);
  // A reset that kept an older backup keeps that backup's bookkeeping copy too.
  const acctDone = uid ? (env.acct ?? defaultAcct).reset(uid, { fresh: before.resetBackup?.at !== at }).catch(() => undefined) : Promise.resolve();
  env.onReset?.();
  setTimeout(() => env.store.undo.clear(), UNDO_CLEAR_MS);
  const cloud = env.cloud;
  if (!cloud) return void (await acctDone);
  await Promise.all([acctDone, ...mine.map((id) => quitShare(cloud.db, id, cloud.uid).catch(() => sw.unmarkClosing(id)))]);
}

/** Takes the reset back: the saved records and the files the reset put in the trash. */
export function runRestore(env: Pick<ResetEnv, 'store' | 'files' | 'acct'>): Promise<void> {
  // The shares I quit at the reset went to their other members: the restored records are mine alone.
  env.store.update((s) => setShares(restoreAll(s), s.shares ?? []), { system: true });
  const files = env.files ?? defaultFiles;
  if (files.bound()) files.update((f) => restoreResetFiles(f));
  const uid = signedIn(env);
  return uid ? (env.acct ?? defaultAcct).restore(uid).catch(() => undefined) : Promise.resolve();
}
