// The rows a shared item's menu adds: its admins, and leaving the share.
import { pageAccount } from '../../account/service';
import { showAlert } from '../../alerts/queue';
import { openSheet, type SheetRow } from '../../places/ui/bits';
import type { StoreValue } from '../../store/store';
import type { ShareRecord } from '../../store/types';
import { makeAdmin } from '../cloud';
import { getMe } from '../me';
import { isAdmin, memberName, shareErrorKey } from '../records';
import { askLeave } from './leave';

/** The admins sheet: the members, a key mark for admins, "make admin" for the others. */
export function openAdminsSheet(st: StoreValue, share: ShareRecord, title: string): void {
  const t = st.t;
  const rows: SheetRow[] = (share.members ?? []).map((m) => {
    const name = memberName(share, m.uid) || m.email || '?';
    if (m.admin || isAdmin(share, m.uid)) return { label: name, marked: true };
    return {
      label: `${name} · ${t('share.makeAdmin')}`,
      onPress: () => setTimeout(() => showAlert(t('share.makeAdminTitle'), t('share.makeAdminBody'), [
        { text: t('share.webCancel'), style: 'cancel' },
        {
          text: t('share.makeAdmin'),
          onPress: () => void makeAdmin(pageAccount().db, share.id, m.uid).then(
            () => st.notify(t('share.madeAdmin')),
            (e) => showAlert(t('share.errTitle'), t(shareErrorKey(e)), [{ text: t('share.webCancel') }]),
          ),
        },
      ]), 300),
    };
  });
  openSheet({ title: t('share.adminsTitle', { name: title }), info: t('share.adminsHint'), rows });
}

/** The admins row, and the leave row unless I own a child share (it is left through its parent). */
export function shareMenuRows(st: StoreValue, share: ShareRecord, title: string): { label: string; glyph: string; onPress: () => void }[] {
  const me = getMe();
  if (!me) return [];
  const rows = [{
    label: st.t('share.admins'),
    glyph: 'share',
    onPress: () => (isAdmin(share, me.uid) ? openAdminsSheet(st, share, title) : st.notify(st.t('share.adminsOnly'))),
  }];
  if (!(share.role === 'owner' && share.parent) && share.owner !== me.uid) rows.push({ label: st.t('share.leaveMenu'), glyph: 'exit', onPress: () => askLeave(st, share, title) });
  return rows;
}
