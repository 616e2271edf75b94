// Joining and declining an invitation, with the messages the user sees.
import { pageAccount } from '../../account/service';
import { declineInvite, joinInvite } from '../cloud';
import { getMe } from '../me';
import { shareErrorKey, type Invite } from '../records';

export const JOIN_TOAST_MS = 3500;

/** The message key after a failed join. */
export function joinErrorKey(e: unknown): string {
  const code = typeof e === 'object' && e && 'code' in e ? String((e as { code: unknown }).code) : '';
  if (code === 'permission-denied') return 'share.inviteGone';
  return shareErrorKey(e);
}

export async function join(inv: Invite): Promise<void> {
  const me = getMe();
  if (!me) throw Object.assign(new Error('signed out'), { code: 'unauthenticated' });
  await joinInvite(pageAccount().db, inv, me);
}

export async function decline(inv: Invite): Promise<void> {
  const me = getMe();
  if (!me) throw Object.assign(new Error('signed out'), { code: 'unauthenticated' });
  await declineInvite(pageAccount().db, inv, me.uid);
}

/** The body of an invitation card: what is shared, and with which role. */
export function inviteBodyKey(inv: Invite): string {
  if (inv.kind === 'group') return 'share.inviteGroup';
  if (inv.kind === 'cabinet') return 'cabinetShare.invite';
  if (inv.kind === 'task') return 'taskx.inviteTask';
  if (inv.kind === 'event') return 'x131s.inviteEvent';
  if (inv.kind === 'core') return 'x149s.invite';
  return 'share.inviteList';
}

/** The toast after a join; a list says where it went on a second line. */
export function joinedText(t: (k: string, p?: Record<string, string | number>) => string, inv: Invite): string {
  const first = t('share.joined', { title: inv.title });
  return inv.kind === 'list' ? `${first}\n${t('x164b.joinedHere')}` : first;
}
