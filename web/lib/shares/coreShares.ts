// Core shares: the parent share of a core carries its members and the ids of
// what the core holds; one child share per drawer, loose folder and loose list
// carries the records. The owner's device creates the children and passes the
// members down; a member's device joins the children it is told about.
import { doc, serverTimestamp, setDoc, updateDoc, type Firestore } from '../cloud/index';
import { INBOX_ID } from '../store/initial';
import type { AppState, ShareRecord } from '../store/types';
import { listShareId } from '../sync/docs';
import type { Me } from './me';
import { hasOwnShareSettings, sharedByOthers, type CabMeta, type ShareOp } from './nested';
import { isTaskWrapper, SHARE_MAX, shareById } from './records';

export type CoreMeta = { ids: string[]; kids: Record<string, string> };

const mine = (s: ShareRecord | undefined): boolean => !!s && s.role === 'owner';
const passRole = (r: string): 'edit' | 'view' => (r === 'view' ? 'view' : 'edit');

export const coreChildShareId = (parentId: string, kind: 'k' | 'g' | 'l', id: string): string => `${parentId}_${kind}${id.replace(/\//g, '_')}`;

/** A core share's metadata, when it carries one. */
export const coreMetaOfShare = (s: ShareRecord | undefined): CoreMeta | undefined => (s?.core as CoreMeta | undefined) ?? undefined;

/** The core's drawer, folder and list ids in that order, as a new core share names them. */
export function coreMetaOf(state: AppState, coreId: string): CoreMeta | undefined {
  const c = (state.cores ?? []).find((x) => x.id === coreId);
  if (!c) return undefined;
  return { ids: [...(c.cabinetIds ?? []), ...(c.groupIds ?? []), ...(c.listIds ?? [])], kids: {} };
}

function sameMeta(a: CoreMeta | undefined, b: CoreMeta): boolean {
  if (!a) return false;
  const ids = (m: CoreMeta) => [...m.ids].sort().join('\n');
  const pairs = (m: CoreMeta) => Object.entries(m.kids).map(([k, v]) => k + '=' + v).sort().join('\n');
  return ids(a) === ids(b) && pairs(a) === pairs(b);
}

/** Whether the core share still holds this root, in the local core or in its metadata. */
function coreHolds(state: AppState, core: ShareRecord, rootId: string): boolean {
  const c = (state.cores ?? []).find((x) => x.id === core.rootId);
  if (c && [...(c.cabinetIds ?? []), ...(c.groupIds ?? []), ...(c.listIds ?? [])].includes(rootId)) return true;
  return !!coreMetaOfShare(core)?.ids.includes(rootId);
}

/** The cloud operations that bring core shares and their children in line with the state. */
export function coreSyncPlan(state: AppState, myUid: string): ShareOp[] {
  const ops: ShareOp[] = [];
  const shares = state.shares ?? [];
  const coreShares = shares.filter((s) => s && !!s.core);
  for (const s of coreShares) {
    if (!mine(s)) continue;
    const core = (state.cores ?? []).find((c) => c.id === s.rootId);
    if (!core) continue;
    const pass = (s.members ?? []).filter((m) => m.uid !== s.owner && m.uid !== myUid);
    const ids: string[] = [];
    const kids: Record<string, string> = {};
    const plan = (kind: 'k' | 'g' | 'l', rootId: string, existing: ShareRecord | undefined, creatable: boolean, cab?: CabMeta) => {
      if (!existing) {
        const child = coreChildShareId(s.id, kind, rootId);
        if (creatable && !shareById(state, child)) ops.push({ op: 'ccreate', shareId: child, kind, rootId, parent: s.id, ...(cab ? { cab } : {}) });
        return;
      }
      if (!mine(existing)) return;
      if (existing.parent === s.id) kids[rootId] = existing.id;
      let count = existing.members?.length ?? 0;
      for (const m of pass) {
        const want = passRole(m.role);
        const entry = existing.members?.find((x) => x.uid === m.uid);
        if (entry) {
          if (entry.role === 'owner') continue;
          if (entry.auto === s.id && entry.role !== want) ops.push({ op: 'role', shareId: existing.id, uid: m.uid, role: want });
          else if (!entry.auto && entry.role === 'view' && want === 'edit') ops.push({ op: 'role', shareId: existing.id, uid: m.uid, role: 'edit' });
        } else if (count < SHARE_MAX) {
          ops.push({ op: 'add', shareId: existing.id, member: { uid: m.uid, role: want, name: m.name ?? '', email: m.email ?? '' }, via: s.id });
          count++;
        }
      }
    };
    const drawers = new Set<string>();
    const drawerFolders = new Set<string>();
    for (const kid of core.cabinetIds ?? []) {
      const k = (state.cabinets ?? []).find((c) => c.id === kid);
      if (!k) continue;
      const own = shareById(state, k.shareId);
      if (own && !mine(own)) continue;
      drawers.add(kid);
      for (const g of k.groupIds) drawerFolders.add(g);
      ids.push(kid);
      plan('k', kid, own, !k.groupIds.some((g) => sharedByOthers(state, g)), { name: k.name, groupIds: [...k.groupIds], kids: {} });
    }
    const folders = new Set<string>();
    for (const gid of core.groupIds ?? []) {
      if (drawerFolders.has(gid)) continue;
      const g = state.groups.find((x) => x.id === gid);
      if (!g) continue;
      folders.add(gid);
      ids.push(gid);
      const holder = (state.cabinets ?? []).find((c) => c.groupIds.includes(gid));
      const inMyDrawerShare = !!holder && mine(shareById(state, holder.shareId));
      plan('g', gid, shareById(state, g.shareId), !inMyDrawerShare && !sharedByOthers(state, gid));
    }
    for (const lid of core.listIds ?? []) {
      const l = state.categories.find((x) => x.id === lid);
      if (!l || l.id === INBOX_ID || l.isInbox || isTaskWrapper(l)) continue;
      const inFolder = state.groups.some((g) => g.listIds.includes(lid) && (folders.has(g.id) || drawerFolders.has(g.id)));
      if (inFolder) continue;
      ids.push(lid);
      const own = shareById(state, listShareId(state, lid));
      if (own && own.rootId === lid) { plan('l', lid, own, false); continue; }
      plan('l', lid, undefined, !own || mine(own));
    }
    const meta: CoreMeta = { ids, kids };
    if (!sameMeta(coreMetaOfShare(s), meta)) ops.push({ op: 'cmeta', shareId: s.id, meta });
  }
  for (const s of coreShares) {
    if (mine(s)) continue;
    for (const child of Object.values(coreMetaOfShare(s)?.kids ?? {})) {
      if (!shareById(state, child)) ops.push({ op: 'join', shareId: child, parent: s.id, role: passRole(s.role) });
    }
  }
  // Orphans: members and children a core share no longer holds.
  for (const s of shares) {
    if (!s || s.core || !mine(s)) continue;
    for (const m of s.members ?? []) {
      if (!m.auto || m.uid === s.owner || m.uid === myUid || m.role === 'owner') continue;
      const parent = shareById(state, m.auto);
      if (parent?.core) {
        if (!(parent.members ?? []).some((x) => x.uid === m.uid) || !coreHolds(state, parent, s.rootId)) ops.push({ op: 'remove', shareId: s.id, uid: m.uid });
      } else if (!parent && s.kind === 'cabinet') ops.push({ op: 'remove', shareId: s.id, uid: m.uid });
    }
    if (s.parent && (s.members ?? []).every((m) => m.uid === myUid)) {
      const parent = shareById(state, s.parent);
      if ((parent?.core && !coreHolds(state, parent, s.rootId)) || (!parent && (s.kind === 'list' || s.kind === 'cabinet'))) ops.push({ op: 'stop', shareId: s.id });
    }
  }
  return ops;
}

/** Cores without a finite order get one below the lowest, counting down in list order. */
export function orderCores(state: AppState): AppState {
  const cores = state.cores ?? [];
  if (cores.every((c) => Number.isFinite(c.order))) return state;
  let next = Math.min(0, ...cores.filter((c) => Number.isFinite(c.order)).map((c) => c.order)) - 1;
  return { ...state, cores: cores.map((c) => (Number.isFinite(c.order) ? c : { ...c, order: next-- })) };
}

// ---------- cloud ----------

export function setCoreMeta(db: Firestore, shareId: string, meta: CoreMeta): Promise<void> {
  return updateDoc(doc(db, 'shares', shareId), { coreMeta: meta });
}

export function createCoreChildShare(db: Firestore, o: { shareId: string; kind: 'k' | 'g' | 'l'; rootId: string; parent: string; cab?: CabMeta }, me: Me): Promise<void> {
  const d: Record<string, unknown> = {
    owner: me.uid, kind: o.kind === 'l' ? 'list' : 'group', rootId: o.rootId, parent: o.parent, memberIds: [me.uid],
    members: { [me.uid]: { role: 'owner', name: me.name, email: me.email } }, createdAt: serverTimestamp(),
  };
  if (o.kind === 'k') {
    d.cabinet = true;
    d.cab = o.cab ?? { name: '', groupIds: [], kids: {} };
  }
  return setDoc(doc(db, 'shares', o.shareId), d, { merge: true });
}

/** The child shares that go with a core share when I leave it. */
export function coreKids(state: AppState, share: ShareRecord, uid: string): string[] {
  const shares = state.shares ?? [];
  const own = (parent: string) => shares.filter((s) => s && s.parent === parent && mine(s) && !hasOwnShareSettings(s));
  const joined = (parent: string) => shares.filter((s) => s && !mine(s) && (s.members ?? []).some((m) => m.uid === uid && m.auto === parent));
  const first = share.owner === uid ? own(share.id) : joined(share.id);
  const out: string[] = [];
  for (const s of first) {
    out.push(s.id);
    if (s.kind === 'cabinet') for (const k of share.owner === uid ? own(s.id) : joined(s.id)) out.push(k.id);
  }
  return out;
}
