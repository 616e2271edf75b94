// Runs share plans against the cloud: each operation once per 5 s (a burst of
// state changes while a write is under way sends it once), failures swallowed.
import type { Firestore } from '../cloud/index';
import type { AppState } from '../store/types';
import { syncSwitches } from '../sync/pause';
import { leaveSharing, stopSharing, type Update } from './actions';
import { addAutoMember, removeMember, setMemberRole } from './cloud';
import { getMe, type Me } from './me';
import { createChildShare, joinChildShare, opKey, setCabinetMeta, type ShareOp } from './nested';
import { createCoreChildShare, setCoreMeta } from './coreShares';

export const OP_QUIET_MS = 5_000;

export interface RunnerEnv {
  db: () => Firestore;
  getState: () => AppState;
  update: Update;
  now?: () => number;
  me?: () => Me | null;
}

export class PlanRunner {
  private running = new Set<string>();
  private doneAt = new Map<string, number>();
  private joined = new Set<string>();

  constructor(private readonly env: RunnerEnv, private readonly prefix = '') {}

  private now(): number {
    return (this.env.now ?? Date.now)();
  }

  /** Starts every operation not sent in the last 5 s; resolves when they are done. */
  run(ops: ShareOp[]): Promise<void> {
    const me = (this.env.me ?? getMe)();
    const started: Promise<void>[] = [];
    for (const o of ops) {
      const key = opKey(o, this.prefix);
      const at = this.doneAt.get(key);
      if (this.running.has(key) || (at !== undefined && this.now() - at < OP_QUIET_MS)) continue;
      if ((o.op === 'create' || o.op === 'ccreate' || o.op === 'join') && !me) continue;
      if (o.op === 'join') {
        if (this.joined.has(o.shareId)) continue;
        this.joined.add(o.shareId);
      }
      this.running.add(key);
      started.push(this.send(o, me).catch(() => undefined).then(() => {
        this.running.delete(key);
        this.doneAt.set(key, this.now());
      }));
    }
    return Promise.all(started).then(() => undefined);
  }

  private async send(o: ShareOp, me: Me | null): Promise<void> {
    const db = this.env.db();
    const actions = { db, getState: this.env.getState };
    switch (o.op) {
      case 'meta': return setCabinetMeta(db, o.shareId, o.cab);
      case 'cmeta': return setCoreMeta(db, o.shareId, o.meta);
      case 'ccreate':
        syncSwitches.unmarkClosing(o.shareId);
        return createCoreChildShare(db, o, me!);
      case 'create':
        syncSwitches.unmarkClosing(o.shareId);
        return createChildShare(db, o.shareId, o.groupId, o.parent, me!);
      case 'add': return addAutoMember(db, o.shareId, o.member, o.via);
      case 'role': return setMemberRole(db, o.shareId, o.uid, o.role);
      case 'remove': return removeMember(db, o.shareId, o.uid);
      case 'join': return joinChildShare(db, o.shareId, o.parent, o.role, me!);
      case 'stop': {
        if (!me) return;
        const r = await stopSharing(actions, this.env.update, o.shareId, me.uid);
        if (!r.ok) throw r.error;
        return;
      }
      case 'leave': {
        if (!me) return;
        const r = await leaveSharing(actions, this.env.update, o.shareId, me.uid);
        if (!r.ok) throw r.error;
        return;
      }
    }
  }
}
