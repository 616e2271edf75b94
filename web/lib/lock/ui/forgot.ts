// "Forgot the code": a reset link by e-mail, or signing out (which removes the lock).
import { lockResetEmail, sendLockReset, serviceLockDeps } from '../../account/lockReset';
import { pageAccount } from '../../account/service';
import { showAlert } from '../../alerts/queue';
import { i18n } from '../../i18n';
import { clearLock } from '../lock';

type T = (key: string, params?: Record<string, unknown>) => string;

export function askSignOut(t: T): void {
  showAlert(t('lock.forgotTitle'), t('lock.forgotBody'), [
    { text: t('lock.cancel'), style: 'cancel' },
    {
      text: t('lock.forgotSignOut'),
      style: 'destructive',
      onPress: () => {
        clearLock();
        void pageAccount().signOut().catch(() => {});
      },
    },
  ]);
}

export function lockForgot(t: T, _user: unknown): void {
  const deps = serviceLockDeps(pageAccount());
  const email = lockResetEmail(deps);
  if (!email) {
    askSignOut(t);
    return;
  }
  showAlert(t('lock.forgotTitle'), t('x146d.lockMailBody', { email }), [
    { text: t('x146d.lockSignOutInstead'), onPress: () => setTimeout(() => askSignOut(t), 300) },
    {
      text: t('x146d.lockSendMail'),
      onPress: () => {
        sendLockReset(deps, i18n.snapshot().lang)
          .then((to) => showAlert(t('x146d.lockSentTitle'), t('x146d.lockSentBody', { email: to })))
          .catch(() => showAlert(t('account.errTitle'), t('x146d.lockSendErr')));
      },
    },
  ]);
}
