// Drawer shares spread over one child share per folder: the owner's device
// creates the children, passes the drawer's members down and keeps the drawer
// metadata current; a member's device joins the children it is told about.
import { arrayUnion, doc, serverTimestamp, setDoc, updateDoc, type Firestore } from '../cloud/index';
import type { AppState, ShareMember, ShareRecord } from '../store/types';
import { listShareId } from '../sync/docs';
import type { Me } from './me';
import { SHARE_MAX, shareById } from './records';

export type CabMeta = { name: string; groupIds: string[]; kids: Record<string, string> };

export type ShareOp =
  | { op: 'meta'; shareId: string; cab: CabMeta }
  | { op: 'cmeta'; shareId: string; meta: { ids: string[]; kids: Record<string, string> } }
  | { op: 'create'; shareId: string; groupId: string; parent: string }
  | { op: 'ccreate'; shareId: string; kind: 'k' | 'g' | 'l'; rootId: string; parent: string; cab?: CabMeta }
  | { op: 'add'; shareId: string; member: { uid: string; role: 'edit' | 'view'; name: string; email: string }; via: string }
  | { op: 'role'; shareId: string; uid: string; role: 'edit' | 'view' }
  | { op: 'remove'; shareId: string; uid: string }
  | { op: 'stop'; shareId: string }
  | { op: 'join'; shareId: string; parent: string; role: 'edit' | 'view' }
  | { op: 'leave'; shareId: string };

export const childShareId = (parentId: string, folderId: string): string => `${parentId}_${folderId.replace(/\//g, '_')}`;

/** A share that stands on its own: no parent, or a member who came by their own invitation. */
export function hasOwnShareSettings(share: ShareRecord): boolean {
  return !share.parent || (share.members ?? []).some((m) => m.uid !== share.owner && !m.auto);
}

const mine = (s: ShareRecord | undefined): boolean => !!s && s.role === 'owner';
/** A drawer share's metadata, when it carries one. */
export const cabOf = (s: ShareRecord | undefined): CabMeta | undefined => (s?.cab as CabMeta | undefined) ?? undefined;
const passRole = (r: string): 'edit' | 'view' => (r === 'view' ? 'view' : 'edit');

/** The folder, or one of its lists, is in a share I do not own. */
export function sharedByOthers(state: AppState, folderId: string): boolean {
  const g = state.groups.find((x) => x.id === folderId);
  if (!g) return false;
  const own = shareById(state, g.shareId);
  if (own && !mine(own)) return true;
  return g.listIds.some((l) => { const s = shareById(state, listShareId(state, l)); return !!s && !mine(s); });
}

function drawerHolds(state: AppState, parent: ShareRecord, folderId: string): boolean {
  const k = (state.cabinets ?? []).find((c) => c.id === parent.rootId);
  return !!k?.groupIds.includes(folderId) || !!cabOf(parent)?.groupIds.includes(folderId);
}

function sameCab(a: CabMeta | undefined, b: CabMeta): boolean {
  if (!a || a.name !== b.name || a.groupIds.join('\n') !== b.groupIds.join('\n')) return false;
  const ka = Object.keys(a.kids).sort();
  const kb = Object.keys(b.kids).sort();
  return ka.join('\n') === kb.join('\n') && ka.every((k) => a.kids[k] === b.kids[k]);
}

/** The cloud operations that bring drawer shares and their children in line with the state. */
export function cabinetSyncPlan(state: AppState, myUid: string): ShareOp[] {
  const ops: ShareOp[] = [];
  const shares = state.shares ?? [];
  for (const s of shares) {
    if (!s || s.kind !== 'cabinet' || !mine(s)) continue;
    const drawer = (state.cabinets ?? []).find((c) => c.id === s.rootId);
    if (!drawer) continue;
    const pass = (s.members ?? []).filter((m) => m.uid !== s.owner && m.uid !== myUid);
    const kids: Record<string, string> = {};
    for (const gid of drawer.groupIds) {
      const g = state.groups.find((x) => x.id === gid);
      if (!g) continue;
      const own = shareById(state, g.shareId);
      if (!own) {
        const child = childShareId(s.id, gid);
        if (!shareById(state, child) && !sharedByOthers(state, gid)) ops.push({ op: 'create', shareId: child, groupId: gid, parent: s.id });
        continue;
      }
      if (!own || !mine(own)) continue;
      if (own.parent === s.id) kids[gid] = own.id;
      let count = own.members?.length ?? 0;
      for (const m of pass) {
        const want = passRole(m.role);
        const entry = own.members?.find((x) => x.uid === m.uid);
        if (entry) {
          if (entry.auto === s.id && entry.role !== want && entry.role !== 'owner') ops.push({ op: 'role', shareId: own.id, uid: m.uid, role: want });
        } else if (count < SHARE_MAX) {
          ops.push({ op: 'add', shareId: own.id, member: { uid: m.uid, role: want, name: m.name ?? '', email: m.email ?? '' }, via: s.id });
          count++;
        }
      }
    }
    const cab: CabMeta = { name: drawer.name, groupIds: [...drawer.groupIds], kids };
    if (!sameCab(cabOf(s), cab)) ops.push({ op: 'meta', shareId: s.id, cab });
  }
  for (const s of shares) {
    if (!s || s.kind !== 'group' || s.core || !mine(s)) continue;
    for (const m of s.members ?? []) {
      if (!m.auto || m.uid === s.owner || m.role === 'owner') continue;
      const parent = shareById(state, m.auto);
      if (parent && parent.kind !== 'cabinet') continue;
      const kept = !!parent && drawerHolds(state, parent, s.rootId) && (parent.members ?? []).some((x) => x.uid === m.uid);
      if (!kept) ops.push({ op: 'remove', shareId: s.id, uid: m.uid });
    }
    if (s.parent && (s.members ?? []).every((m) => m.uid === myUid)) {
      const parent = shareById(state, s.parent);
      const keep = (parent && parent.core) || (parent && drawerHolds(state, parent, s.rootId));
      if (!keep) ops.push({ op: 'stop', shareId: s.id });
    }
  }
  for (const s of shares) {
    const meta = cabOf(s);
    if (!s || s.kind !== 'cabinet' || mine(s) || !meta) continue;
    for (const child of Object.values(meta.kids)) {
      if (!shareById(state, child)) ops.push({ op: 'join', shareId: child, parent: s.id, role: passRole(s.role) });
    }
  }
  for (const s of shares) {
    if (!s || mine(s) || !s.parent) continue;
    const me = (s.members ?? []).find((m) => m.uid === myUid);
    if (me?.auto === s.parent && !shareById(state, s.parent)) ops.push({ op: 'leave', shareId: s.id });
  }
  return ops;
}

/** The key under which an operation is sent at most once per 5 s. */
export function opKey(o: ShareOp, prefix = ''): string {
  const base = prefix + o.op + ':' + o.shareId;
  if (o.op === 'add') return base + ':' + o.member.uid;
  if (o.op === 'remove') return base + ':' + o.uid;
  if (o.op === 'role') return base + ':' + o.uid + ':' + o.role;
  if (o.op === 'meta') return base + ':' + JSON.stringify(o.cab);
  if (o.op === 'cmeta') return base + ':' + JSON.stringify(o.meta);
  return base;
}

// ---------- cloud ----------

export function setCabinetMeta(db: Firestore, shareId: string, cab: CabMeta): Promise<void> {
  return updateDoc(doc(db, 'shares', shareId), { cab });
}

export function createChildShare(db: Firestore, shareId: string, folderId: string, parentId: string, me: Me): Promise<void> {
  return setDoc(doc(db, 'shares', shareId), {
    owner: me.uid, kind: 'group', rootId: folderId, parent: parentId, memberIds: [me.uid],
    members: { [me.uid]: { role: 'owner', name: me.name, email: me.email } }, createdAt: serverTimestamp(),
  }, { merge: true });
}

export function joinChildShare(db: Firestore, shareId: string, parentId: string, role: 'edit' | 'view', me: Me): Promise<void> {
  return updateDoc(doc(db, 'shares', shareId), {
    memberIds: arrayUnion(me.uid),
    [`members.${me.uid}`]: { role, name: me.name, email: me.email, auto: parentId },
  });
}

/** Child shares of mine under this parent that nobody joined on their own. */
export function childSharesToStop(state: AppState, parentId: string): string[] {
  return (state.shares ?? []).filter((s) => s && s.parent === parentId && mine(s) && !hasOwnShareSettings(s)).map((s) => s.id);
}

/** Shares of others in which uid came through this parent. */
export function sharesViaCabinet(state: AppState, parentId: string, uid: string): string[] {
  return (state.shares ?? []).filter((s) => s && !mine(s) && (s.members ?? []).some((m: ShareMember) => m.uid === uid && m.auto === parentId)).map((s) => s.id);
}

/** List shares of mine inside a shared folder: the folder's members come along, and leave with it. */
export function listSharePlan(state: AppState, myUid: string): ShareOp[] {
  const ops: ShareOp[] = [];
  for (const s of state.shares ?? []) {
    if (!s || s.kind !== 'list' || s.core || !mine(s)) continue;
    const holder = state.groups.find((g) => g.listIds.includes(s.rootId) && !!shareById(state, g.shareId));
    const folder = holder ? shareById(state, holder.shareId) : undefined;
    const ownFolder = !!folder && mine(folder);
    for (const m of s.members ?? []) {
      if (!m.auto || m.uid === s.owner || m.uid === myUid) continue;
      if (shareById(state, m.auto)?.core) continue;
      const kept = ownFolder && m.auto === folder!.id && (folder!.members ?? []).some((x) => x.uid === m.uid);
      if (!kept) ops.push({ op: 'remove', shareId: s.id, uid: m.uid });
    }
    if (!folder || !ownFolder) continue;
    let count = s.members?.length ?? 0;
    for (const m of folder.members ?? []) {
      if (m.uid === folder.owner || m.uid === myUid || (s.members ?? []).some((x) => x.uid === m.uid)) continue;
      if (count >= SHARE_MAX) break;
      ops.push({ op: 'add', shareId: s.id, member: { uid: m.uid, role: passRole(m.role), name: m.name ?? '', email: m.email ?? '' }, via: folder.id });
      count++;
    }
  }
  return ops;
}
