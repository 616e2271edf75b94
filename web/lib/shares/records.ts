// Share records as each member keeps them, read from the share documents,
// and the pure questions the rest of the organizer asks about them.
import { Timestamp } from '../cloud/index';
import { listShareId, scopeMap } from '../sync/docs';
import type { AppState, Category, Group, ShareMember, ShareRecord, ShareRole } from '../store/types';

export const SHARE_MAX = 10;
export const INVITE_MS = 172_800_000;
export const PENDING_LIMIT = 50;
export const STOP_BATCH = 400;

export type InviteKind = 'list' | 'group' | 'task' | 'event' | 'cabinet' | 'core';
const INVITE_KINDS: readonly string[] = ['list', 'group', 'task', 'event', 'cabinet', 'core'];

export interface Invite {
  token: string;
  shareId: string;
  owner: string;
  ownerName: string;
  kind: InviteKind;
  title: string;
  role: 'edit' | 'view';
  expiresAt: number;
  usedBy: string | null;
  declined: boolean;
  email?: string;
}

type Obj = Record<string, unknown>;
const isObj = (v: unknown): v is Obj => typeof v === 'object' && v !== null && !Array.isArray(v);
const text = (v: unknown): string => (typeof v === 'string' ? v : '');
const texts = (v: unknown): string[] => (Array.isArray(v) ? v.filter((x): x is string => typeof x === 'string') : []);
function textMap(v: unknown): Record<string, string> {
  const out: Record<string, string> = {};
  if (isObj(v)) for (const [k, x] of Object.entries(v)) if (typeof x === 'string') out[k] = x;
  return out;
}
function millisOf(v: unknown): number | undefined {
  if (v instanceof Timestamp) return v.toMillis();
  if (isObj(v) && typeof (v as { toMillis?: unknown }).toMillis === 'function') return (v as { toMillis(): number }).toMillis();
  return undefined;
}

/** An invitation as read from the cloud, with its loose fields settled. */
export function normaliseInvite(token: string, d: unknown): Invite {
  const o = isObj(d) ? d : {};
  const kind = INVITE_KINDS.includes(text(o.kind)) ? (o.kind as InviteKind) : 'list';
  const out: Invite = {
    token,
    shareId: text(o.shareId),
    owner: text(o.owner),
    ownerName: text(o.ownerName),
    kind,
    title: text(o.title),
    role: o.role === 'view' ? 'view' : 'edit',
    expiresAt: millisOf(o.expiresAt) ?? 0,
    usedBy: typeof o.usedBy === 'string' ? o.usedBy : null,
    declined: o.declined === true,
  };
  if (typeof o.email === 'string') out.email = o.email;
  return out;
}

/** Whether an invitation can still be joined now. */
export function inviteOpen(inv: Invite, now: number): boolean {
  return inv.usedBy === null && !inv.declined && inv.expiresAt > now;
}

function roleOf(v: unknown): ShareRole {
  return v === 'owner' || v === 'view' ? v : 'edit';
}

/** The share record of one share document, seen by myUid. */
export function shareFromDoc(id: string, d: unknown, myUid: string): ShareRecord {
  const o = isObj(d) ? d : {};
  const owner = text(o.owner);
  const admins = texts(o.adminIds);
  const memberMap = isObj(o.members) ? o.members : {};
  const order = texts(o.memberIds);
  const uids = Object.keys(memberMap).filter((u) => isObj(memberMap[u]));
  const rank = (u: string) => (u === owner ? -1 : order.includes(u) ? order.indexOf(u) : order.length);
  uids.sort((a, b) => rank(a) - rank(b));
  const members: ShareMember[] = uids.map((uid) => {
    const m = memberMap[uid] as Obj;
    const out: ShareMember = { uid, role: roleOf(m.role), name: text(m.name), email: text(m.email) };
    if (typeof m.auto === 'string') out.auto = m.auto;
    out.admin = uid === owner || admins.includes(uid);
    return out;
  });
  const mine = isObj(memberMap[myUid]) ? (memberMap[myUid] as Obj) : undefined;
  const rec: ShareRecord = {
    id,
    kind: o.cabinet === true ? 'cabinet' : o.kind === 'group' ? 'group' : 'list',
    rootId: text(o.rootId),
    owner,
    role: mine ? roleOf(mine.role) : 'view',
    members,
    admins,
  };
  if (typeof o.task === 'string' && o.task) rec.task = o.task;
  if (o.cabinet === true) {
    const c = isObj(o.cab) ? o.cab : {};
    rec.cab = { name: text(c.name), groupIds: texts(c.groupIds), kids: textMap(c.kids) };
  }
  if (typeof o.parent === 'string' && o.parent) rec.parent = o.parent;
  if (o.core === true && o.cabinet !== true) {
    const c = isObj(o.coreMeta) ? o.coreMeta : {};
    rec.core = { ids: texts(c.ids), kids: textMap(c.kids) };
  }
  rec.got = !!mine && mine.role === 'owner' && (mine.via !== undefined || mine.auto !== undefined);
  const at = millisOf(o.createdAt);
  if (at !== undefined) rec.createdAt = at;
  return rec;
}

// ---------- local queries ----------

export function shareById(state: AppState, id: string | null | undefined): ShareRecord | undefined {
  if (!id) return undefined;
  return (state.shares ?? []).find((s) => s && s.id === id);
}

export function roleIn(state: AppState, id: string | null | undefined): ShareRole | undefined {
  return shareById(state, id)?.role;
}

export function isShareOwner(state: AppState, id: string | null | undefined): boolean {
  return roleIn(state, id) === 'owner';
}

export function groupShareId(state: AppState, group: Group | string | null | undefined): string | undefined {
  const g = typeof group === 'string' ? (state.groups ?? []).find((x) => x.id === group) : group;
  return g ? scopeMap(state)('groups', g) : undefined;
}

export function shareOfList(state: AppState, listId: string | null | undefined): ShareRecord | undefined {
  return shareById(state, listShareId(state, listId));
}

export function shareOfGroup(state: AppState, group: Group | string | null | undefined): ShareRecord | undefined {
  return shareById(state, groupShareId(state, group));
}

export function isViewOnlyList(state: AppState, listId: string | null | undefined): boolean {
  return shareOfList(state, listId)?.role === 'view';
}

export function isViewOnlyGroup(state: AppState, group: Group | string | null | undefined): boolean {
  return shareOfGroup(state, group)?.role === 'view';
}

const beforeAt = (email: string | undefined) => (email ?? '').split('@')[0];

export function memberName(share: ShareRecord | undefined, uid: string): string {
  const m = share?.members?.find((x) => x.uid === uid);
  if (!m) return '';
  return m.name || beforeAt(m.email);
}

export function isAdmin(share: ShareRecord | undefined, uid: string): boolean {
  if (!share) return false;
  return share.owner === uid || (share.admins ?? []).includes(uid);
}

/** A share nobody joined yet counts as not shared. */
export function isLiveShare(share: ShareRecord | undefined): boolean {
  if (!share) return false;
  return !(share.role === 'owner' && (share.members?.length ?? 0) <= 1);
}

/** The hidden list that carries a single shared task. */
export function isTaskWrapper(list: Category | null | undefined): boolean {
  return !!list && list.taskShare !== undefined && list.taskShare !== null && list.taskShare !== '';
}

export type Translate = (key: string, params?: Record<string, unknown>) => string;

/** The text that asks me to confirm leaving a share. */
export function leaveBody(t: Translate, share: ShareRecord, uid: string, title: string): string {
  const others = (share.members ?? []).filter((m) => m.uid !== uid);
  if (others.length === 0) return t('x99e.lastLeaveBody', { title });
  if (share.owner !== uid) return t('share.leaveBody', { title });
  const first = others[0];
  return t('x99e.ownerLeaveBody', { title, name: first.name || beforeAt(first.email) });
}

/** The message key for a failed cloud step. */
export function shareErrorKey(e: unknown, readingInvite = false): string {
  const code = isObj(e) ? text(e.code) : '';
  const msg = e instanceof Error ? e.message : '';
  if (code === 'unavailable' || /network|fetch|offline|ECONN/i.test(msg) || e instanceof TypeError) return 'share.errNetwork';
  if (readingInvite && code === 'permission-denied') return 'share.inviteGone';
  return 'share.errGeneral';
}
