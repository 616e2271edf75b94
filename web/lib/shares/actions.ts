// Leaving, stopping and deleting a share: the state first, then the cloud.
// While the cloud step runs the share is marked closing, so its snapshots
// and pushes hold still; a failed step lifts the mark again.
import type { Firestore } from '../cloud/index';
import type { AppState } from '../store/types';
import { syncSwitches, type SyncSwitches } from '../sync/pause';
import { quitShare, stopShare } from './cloud';
import { shareById } from './records';
import { currentShareLocal } from './scopes';
import { coreKids } from './coreShares';
import { childSharesToStop, sharesViaCabinet } from './nested';

export type Update = (fn: (s: AppState) => AppState, opts?: { remote?: boolean }) => void;
export type Transform = (s: AppState) => AppState;

export interface ActionEnv {
  db: Firestore;
  getState: () => AppState;
  switches?: SyncSwitches;
}

export type ActionResult = { ok: true; heir?: string } | { ok: false; error: unknown };

async function closing(env: ActionEnv, update: Update, shareId: string, local: Transform, cloud: () => Promise<string | undefined | void>): Promise<ActionResult> {
  const sw = env.switches ?? syncSwitches;
  sw.markClosing(shareId);
  // Leaving a share is allowed to take its records away: the edit guard does not apply.
  update(local, { remote: true });
  try {
    const heir = await cloud();
    return heir ? { ok: true, heir } : { ok: true };
  } catch (error) {
    sw.unmarkClosing(shareId);
    return { ok: false, error };
  }
}

/** Quit a share of mine (handing it on to heir or the earliest member), keeping my records. */
export function deleteShared(env: ActionEnv, update: Update, shareId: string, uid: string, transform?: Transform, heir?: string | null): Promise<ActionResult> {
  const l = currentShareLocal();
  return closing(env, update, shareId, (s) => (transform ? transform(l.detach(s, shareId)) : l.detach(s, shareId)), () => quitShare(env.db, shareId, uid, heir));
}

/** Stop sharing: the share and its cloud copy go; my records stay here. */
export function stopSharing(env: ActionEnv, update: Update, shareId: string, uid: string, transform?: Transform): Promise<ActionResult> {
  const l = currentShareLocal();
  return closing(env, update, shareId, (s) => (transform ? transform(l.detach(s, shareId)) : l.detach(s, shareId)), () => stopShare(env.db, shareId, uid));
}

/**
 * Leave someone's share: its records leave this device unless I was alone in it.
 * `before` runs on the state while the share is still attached (e.g. to keep a copy).
 */
export function leaveSharing(env: ActionEnv, update: Update, shareId: string, uid: string, before?: Transform): Promise<ActionResult> {
  const l = currentShareLocal();
  const share = shareById(env.getState(), shareId);
  const alone = (share?.members?.length ?? 0) <= 1;
  const local = (s: AppState) => {
    const t = before ? before(s) : s;
    return alone ? l.detach(t, shareId) : l.drop(t, shareId);
  };
  return closing(env, update, shareId, local, () => quitShare(env.db, shareId, uid));
}

/** Leaving any share: a core or drawer share takes the child shares it brought along. */
export async function leaveAnyShare(env: ActionEnv, update: Update, shareId: string, uid: string): Promise<ActionResult> {
  const state = env.getState();
  const share = shareById(state, shareId);
  if (!share) return leaveSharing(env, update, shareId, uid);
  const kids = share.core ? coreKids(state, share, uid)
    : share.kind === 'cabinet' ? (share.owner === uid ? childSharesToStop(state, shareId) : sharesViaCabinet(state, shareId, uid)) : [];
  const r = await leaveSharing(env, update, shareId, uid);
  if (!r.ok) return r;
  // The children follow; a failure there is picked up by the reconcilers later.
  for (const k of kids) {
    const kid = shareById(env.getState(), k);
    if (!kid) continue;
    if (kid.owner === uid) await deleteShared(env, update, k, uid, undefined, r.heir).catch(() => undefined);
    else await leaveSharing(env, update, k, uid).catch(() => undefined);
  }
  return r;
}
