// Signing in to an account marked for deletion takes it back and says so.
import { useEffect, useRef } from 'react';
import { showAlert } from '../../alerts/queue';
import { useI18n } from '../../i18n/react';
import { useAccount } from '../../router/account';
import { pageAccount, type AccountService } from '../service';

export function AccountRestoredPopup({ service = pageAccount() }: { service?: AccountService }) {
  const { t } = useI18n();
  const account = useAccount();
  const uid = account?.uid ?? null;
  const last = useRef<string | null>(null);
  useEffect(() => {
    if (!uid || uid === last.current) return;
    last.current = uid;
    service.restoreIfMarked(uid).then(
      (r) => {
        if (r === 'restored') showAlert(t('x99e.restoredTitle'), t('x99e.restoredBody'));
      },
      () => {},
    );
  }, [uid, service, t]);
  return null;
}
