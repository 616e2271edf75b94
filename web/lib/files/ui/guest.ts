// Guests cannot keep documents: they are offered to sign up instead.
import { showAlert } from '../../alerts/queue';
import { nav } from '../../wide/nav';
import type { Account } from '../../router/account';

type T = (key: string, params?: Record<string, string | number>) => string;

/** True (after telling the user) when the account may not use Instant Files. */
export function filesBlocked(t: T, account: Account, text = 'x148f.guestFiles'): boolean {
  if (account && !account.isAnonymous) return false;
  showAlert(t('x134a.files'), t(text), [
    { text: t('menu.cancel'), style: 'cancel' },
    { text: t('x98.signUpEmail'), onPress: () => nav.push('/settings?signup=1') },
  ]);
  return true;
}
