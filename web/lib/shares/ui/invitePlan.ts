// What the share dialog decides before anything is written to the cloud.
import { formatShortDate } from '../../i18n/format';
import { isValidEmail, normalizeEmail } from '../../account/rules';
import { INBOX_ID } from '../../store/initial';
import type { AppState, ShareRecord } from '../../store/types';
import { listShareId } from '../../sync/docs';
import { shareById, SHARE_MAX } from '../records';

export type DialogKind = 'list' | 'group' | 'cabinet' | 'core' | 'task' | 'event';

const text = (v: unknown): string => (typeof v === 'string' ? v : '');

/** The wrapper list a task or event is shared through, if any. */
export function wrapperOf(state: AppState, kind: 'task' | 'event', id: string): string {
  if (kind === 'task') return text(state.tasks.find((t) => t.id === id)?.shareCat);
  return text((state.journal ?? []).find((e) => e.id === id)?.evShare);
}

/** The share a dialog for this item is about, if it is shared already. */
export function dialogShare(state: AppState, kind: DialogKind, id: string): ShareRecord | undefined {
  if (kind === 'list') return shareById(state, listShareId(state, id));
  if (kind === 'group') return shareById(state, state.groups.find((g) => g.id === id)?.shareId);
  if (kind === 'core') return (state.shares ?? []).find((s) => s && !!s.core && s.rootId === id);
  if (kind === 'task' || kind === 'event') {
    const w = wrapperOf(state, kind, id);
    return w ? shareById(state, listShareId(state, w)) : undefined;
  }
  return shareById(state, (state.cabinets ?? []).find((k) => k.id === id)?.shareId);
}

/** The first line of a task's or event's text, as the dialog and the invitation name it. */
export function firstLineTitle(v: unknown): string {
  const line = text(v).split('\n')[0].trim();
  return line.length > 120 ? line.slice(0, 120) : line;
}

export interface InviteAsk {
  kind: DialogKind;
  id: string;
  /** Absent for a link invitation. */
  email?: string;
  myEmail: string;
}

/** A folder, or one of its lists, in a share someone else owns. */
function groupSharedByOthers(state: AppState, groupId: string): boolean {
  const g = state.groups.find((x) => x.id === groupId);
  if (!g) return false;
  const own = shareById(state, g.shareId);
  if (own && own.role !== 'owner') return true;
  return g.listIds.some((l) => {
    const s = shareById(state, listShareId(state, l));
    return !!s && s.role !== 'owner';
  });
}

/**
 * Why this invitation may not be made: a message key, 'skip' when nothing is to
 * happen (the inbox), or null with the normalised address.
 */
export function inviteRefusal(state: AppState, a: InviteAsk): { refuse: string } | { email: string | null } {
  let email: string | null = null;
  if (a.email !== undefined) {
    email = normalizeEmail(a.email);
    if (!isValidEmail(email)) return { refuse: 'emailInvite.badEmail' };
  }
  if (a.kind === 'list' && (a.id === INBOX_ID || state.categories.find((c) => c.id === a.id)?.isInbox)) return { refuse: 'skip' };
  const share = dialogShare(state, a.kind, a.id);
  if (email && (email === normalizeEmail(a.myEmail) || (share?.members ?? []).some((m) => normalizeEmail(m.email) === email))) return { refuse: 'emailInvite.already' };
  if ((share?.members?.length ?? 0) >= SHARE_MAX) return { refuse: 'share.full' };
  if (!share && a.kind === 'group') {
    const g = state.groups.find((x) => x.id === a.id);
    if (g?.listIds.some((l) => { const s = shareById(state, listShareId(state, l)); return !!s && s.role !== 'owner'; })) return { refuse: 'share.conflictOthers' };
  }
  if (!share && a.kind === 'task') {
    const task = state.tasks.find((x) => x.id === a.id);
    if (task && shareById(state, listShareId(state, task.categoryId))) return { refuse: 'taskx.inShared' };
  }
  if (!share && a.kind === 'core') {
    const c = (state.cores ?? []).find((x) => x.id === a.id);
    const othersShare = (id: string | undefined) => { const x = shareById(state, id); return !!x && x.role !== 'owner'; };
    const drawers = (c?.cabinetIds ?? []).map((k) => (state.cabinets ?? []).find((x) => x.id === k)).filter((k) => !!k);
    if (c && (drawers.some((k) => othersShare(k!.shareId) || k!.groupIds.some((g) => groupSharedByOthers(state, g)))
      || (c.groupIds ?? []).some((g) => groupSharedByOthers(state, g))
      || (c.listIds ?? []).some((l) => othersShare(listShareId(state, l))))) return { refuse: 'x149s.conflictOthers' };
  }
  if (!share && a.kind === 'cabinet') {
    const k = (state.cabinets ?? []).find((x) => x.id === a.id);
    if (k?.groupIds.some((g) => groupSharedByOthers(state, g))) return { refuse: 'cabinetShare.conflictOthers' };
  }
  return { email };
}

/** A viewer may only pass on viewing. */
export function allowedRoles(share: ShareRecord | undefined): ('edit' | 'view')[] {
  return share?.role === 'view' ? ['view'] : ['edit', 'view'];
}

/** The share record kept at once after this device created the share. */
export function newShareRecord(id: string, kind: DialogKind, rootId: string, me: { uid: string; name: string; email: string }, cab?: ShareRecord['cab'], extra?: { task?: string; core?: ShareRecord['core'] }): ShareRecord {
  const rec: ShareRecord = {
    id, kind: kind === 'cabinet' ? 'cabinet' : kind === 'group' || kind === 'core' ? 'group' : 'list', rootId, owner: me.uid, role: 'owner',
    members: [{ uid: me.uid, role: 'owner', name: me.name, email: me.email, admin: true }], admins: [],
  };
  if (cab) rec.cab = cab;
  if (extra?.task) rec.task = extra.task;
  if (extra?.core) rec.core = extra.core;
  return rec;
}

/** Expiry as day and month in the language's order, then hours:minutes. */
export function inviteDate(ms: number, lang: string): string {
  const d = new Date(ms);
  const p = (n: number) => String(n).padStart(2, '0');
  return `${formatShortDate(lang, d)} ${p(d.getHours())}:${p(d.getMinutes())}`;
}
