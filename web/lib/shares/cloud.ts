// The share and invitation documents in the cloud. Every step fails with the
// database's error; callers turn it into a message (shareErrorKey).
import {
  arrayRemove, arrayUnion, collection, deleteDoc, deleteField, doc, getDoc, getDocs, limit, query, runTransaction,
  serverTimestamp, Timestamp, updateDoc, where, writeBatch, type Firestore,
} from '../cloud/index';
import { makeToken } from './links';
import type { Me } from './me';
import { INVITE_MS, normaliseInvite, PENDING_LIMIT, STOP_BATCH, type Invite, type InviteKind } from './records';

const TITLE_MAX = 200;

/** At most max UTF-16 units, never splitting a surrogate pair. */
export function cutTitle(s: string, max = TITLE_MAX): string {
  if (s.length <= max) return s;
  let end = max;
  const c = s.charCodeAt(end - 1);
  if (c >= 0xd800 && c <= 0xdbff) end--;
  return s.slice(0, end);
}

export interface CreateInviteArgs {
  shareId?: string | null;
  kind: InviteKind;
  task?: string;
  cab?: { name: string; groupIds: string[]; kids: Record<string, string> };
  coreMeta?: { ids: string[]; kids: Record<string, string> };
  rootId: string;
  title: string;
  role: 'edit' | 'view';
  me: Me;
  email?: string | null;
}

export async function createInvite(db: Firestore, a: CreateInviteArgs, now: () => number = Date.now): Promise<{ shareId: string; token: string; created: boolean }> {
  const created = !a.shareId;
  const shareRef = a.shareId ? doc(db, 'shares', a.shareId) : doc(collection(db, 'shares'));
  const token = makeToken();
  const batch = writeBatch(db);
  if (created) {
    const share: Record<string, unknown> = {
      owner: a.me.uid,
      kind: a.kind === 'group' || a.kind === 'cabinet' || a.kind === 'core' ? 'group' : 'list',
      rootId: a.rootId,
      memberIds: [a.me.uid],
      members: { [a.me.uid]: { role: 'owner', name: a.me.name, email: a.me.email } },
      createdAt: serverTimestamp(),
    };
    if ((a.kind === 'task' || a.kind === 'event') && a.task) share.task = a.task;
    if (a.kind === 'cabinet') {
      share.cabinet = true;
      share.cab = a.cab ?? { name: cutTitle(a.title), groupIds: [], kids: {} };
    }
    if (a.kind === 'core') {
      share.core = true;
      share.coreMeta = a.coreMeta ?? { ids: [], kids: {} };
    }
    batch.set(shareRef, share);
  }
  const invite: Record<string, unknown> = {
    shareId: shareRef.id,
    owner: a.me.uid,
    ownerName: a.me.name,
    kind: a.kind,
    title: cutTitle(a.title),
    role: a.role,
    createdAt: serverTimestamp(),
    expiresAt: Timestamp.fromMillis(now() + INVITE_MS),
    usedBy: null,
  };
  const email = (a.email ?? '').trim().toLowerCase();
  if (email) invite.email = email;
  batch.set(doc(db, 'invites', token), invite);
  await batch.commit();
  return { shareId: shareRef.id, token, created };
}

export async function fetchInvite(db: Firestore, token: string): Promise<Invite | undefined> {
  const s = await getDoc(doc(db, 'invites', token));
  return s.exists() ? normaliseInvite(token, s.data()) : undefined;
}

export function cancelInvite(db: Firestore, token: string): Promise<void> {
  return deleteDoc(doc(db, 'invites', token));
}

const newestExpiryFirst = (a: Invite, b: Invite) => b.expiresAt - a.expiresAt;

/** Unused invitations of this share (declined e-mail ones too), not expired. */
export async function pendingInvites(db: Firestore, shareId: string, ownerUid: string, now: () => number = Date.now): Promise<Invite[]> {
  const q = query(collection(db, 'invites'), where('owner', '==', ownerUid), where('shareId', '==', shareId), limit(PENDING_LIMIT));
  const r = await getDocs(q);
  const t = now();
  return r.docs
    .map((d) => normaliseInvite(d.id, d.data()))
    .filter((i) => (i.usedBy === null || (i.email !== undefined && i.declined)) && i.expiresAt > t)
    .sort(newestExpiryFirst);
}

/** Open invitations addressed to this e-mail. */
export async function myEmailInvites(db: Firestore, email: string | null | undefined, now: () => number = Date.now): Promise<Invite[]> {
  const e = (email ?? '').trim().toLowerCase();
  if (!e) return [];
  const r = await getDocs(query(collection(db, 'invites'), where('email', '==', e), limit(PENDING_LIMIT)));
  const t = now();
  return r.docs
    .map((d) => normaliseInvite(d.id, d.data()))
    .filter((i) => i.usedBy === null && i.expiresAt > t)
    .sort(newestExpiryFirst);
}

export async function joinInvite(db: Firestore, inv: Invite, me: Me): Promise<void> {
  const b = writeBatch(db);
  b.update(doc(db, 'invites', inv.token), { usedBy: me.uid, usedAt: serverTimestamp() });
  b.update(doc(db, 'shares', inv.shareId), {
    memberIds: arrayUnion(me.uid),
    [`members.${me.uid}`]: { role: inv.role, name: me.name, email: me.email, via: inv.token },
  });
  await b.commit();
}

export function declineInvite(db: Firestore, inv: Invite, uid: string): Promise<void> {
  return updateDoc(doc(db, 'invites', inv.token), { usedBy: uid, usedAt: serverTimestamp(), declined: true });
}

export function setMemberRole(db: Firestore, shareId: string, uid: string, role: 'edit' | 'view'): Promise<void> {
  return updateDoc(doc(db, 'shares', shareId), { [`members.${uid}.role`]: role });
}

export function makeAdmin(db: Firestore, shareId: string, uid: string): Promise<void> {
  return updateDoc(doc(db, 'shares', shareId), { adminIds: arrayUnion(uid) });
}

export function removeMember(db: Firestore, shareId: string, uid: string): Promise<void> {
  return updateDoc(doc(db, 'shares', shareId), { memberIds: arrayRemove(uid), [`members.${uid}`]: deleteField() });
}

/** A member added through a parent share. */
export function addAutoMember(db: Firestore, shareId: string, member: { uid: string; role: 'edit' | 'view'; name: string; email: string }, via: string): Promise<void> {
  return updateDoc(doc(db, 'shares', shareId), {
    memberIds: arrayUnion(member.uid),
    [`members.${member.uid}`]: { role: member.role, name: member.name, email: member.email, auto: via },
  });
}

export function leaveShare(db: Firestore, shareId: string, uid: string): Promise<void> {
  return updateDoc(doc(db, 'shares', shareId), {
    memberIds: arrayRemove(uid),
    adminIds: arrayRemove(uid),
    [`members.${uid}`]: deleteField(),
  });
}

/** Deletes the owner's invitations, every item, the deletes document and the share. */
export async function stopShare(db: Firestore, shareId: string, ownerUid: string): Promise<void> {
  const inv = await getDocs(query(collection(db, 'invites'), where('owner', '==', ownerUid), where('shareId', '==', shareId), limit(STOP_BATCH)));
  if (inv.docs.length) {
    const b = writeBatch(db);
    for (const d of inv.docs) b.delete(d.ref);
    await b.commit();
  }
  for (;;) {
    const items = await getDocs(query(collection(db, 'shares', shareId, 'items'), limit(STOP_BATCH)));
    if (!items.docs.length) break;
    const b = writeBatch(db);
    for (const d of items.docs) b.delete(d.ref);
    await b.commit();
  }
  await deleteDoc(doc(db, 'shares', shareId, 'meta', 'deletes')).catch(() => {});
  await deleteDoc(doc(db, 'shares', shareId));
}

/**
 * Leaves a share; an owner hands it on to the heir (or the earliest member
 * left), and the last member closes it. Returns the new owner, if any.
 */
export async function quitShare(db: Firestore, shareId: string, uid: string, heir?: string | null): Promise<string | undefined> {
  const ref = doc(db, 'shares', shareId);
  const out = await runTransaction(db, async (t): Promise<{ step: 'none' | 'close' | 'leave' | 'handed'; owner?: boolean; heir?: string }> => {
    const s = await t.get(ref);
    if (!s.exists()) return { step: 'none' };
    const d = s.data() as Record<string, unknown>;
    const ids = Array.isArray(d.memberIds) ? (d.memberIds as unknown[]).filter((x): x is string => typeof x === 'string') : [];
    if (!ids.includes(uid)) return { step: 'none' };
    const rest = ids.filter((x) => x !== uid);
    const isOwner = d.owner === uid;
    if (!rest.length) return { step: 'close', owner: isOwner };
    if (!isOwner) return { step: 'leave' };
    const next = heir && rest.includes(heir) ? heir : rest[0];
    t.update(ref, {
      owner: next,
      memberIds: rest,
      adminIds: arrayRemove(uid),
      [`members.${uid}`]: deleteField(),
      [`members.${next}.role`]: 'owner',
    });
    return { step: 'handed', heir: next };
  });
  if (out.step === 'close' && out.owner) await stopShare(db, shareId, uid);
  else if (out.step === 'close' || out.step === 'leave') await leaveShare(db, shareId, uid);
  return out.step === 'handed' ? out.heir : undefined;
}
