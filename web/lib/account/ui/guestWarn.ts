// The warning a guest sees before a step that loses what only this device holds.
import { showAlert } from '../../alerts/queue';
import { nav } from '../../wide/nav';

export type GuestWarnReason = 'signOut' | 'delete' | 'reset';

export function guestWarn(
  t: (key: string) => string,
  reason: GuestWarnReason,
  proceed: () => void,
  account: { isAnonymous?: boolean } | null | undefined,
): void {
  if (!account?.isAnonymous) {
    proceed();
    return;
  }
  showAlert(t('x98.guestWarnTitle'), t('x98.guestWarn_' + reason), [
    { text: t('menu.cancel'), style: 'cancel' },
    { text: t('x98.guestWarnContinue'), style: 'destructive', onPress: proceed },
    { text: t('x98.signUpEmail'), onPress: () => nav.navigate('/settings?signup=1') },
  ]);
}
