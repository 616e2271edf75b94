// Leaving someone else's share, asked first, from a menu or the share dialog.
import { pageAccount } from '../../account/service';
import { showAlert } from '../../alerts/queue';
import type { StoreValue } from '../../store/store';
import type { ShareRecord } from '../../store/types';
import { leaveAnyShare } from '../actions';
import { getMe } from '../me';
import { leaveBody, shareErrorKey } from '../records';

export function askLeave(st: StoreValue, share: ShareRecord, title: string, before?: () => void): void {
  const me = getMe();
  if (!me) return;
  const t = st.t;
  showAlert(t('share.leaveTitle'), leaveBody((k, p) => t(k, p as never), share, me.uid, title), [
    { text: t('share.webCancel'), style: 'cancel' },
    {
      text: t('share.leave'), style: 'destructive',
      onPress: () => {
        before?.();
        void leaveAnyShare({ db: pageAccount().db, getState: () => st.store.getState() }, (fn, o) => st.update(fn, o), share.id, me.uid).then((r) =>
          r.ok ? st.notify(t('share.left')) : showAlert(t('share.errTitle'), t(shareErrorKey(r.error)), [{ text: t('share.webCancel') }]));
      },
    },
  ]);
}
