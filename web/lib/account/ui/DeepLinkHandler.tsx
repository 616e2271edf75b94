// Routes the links that reach the page: invitations, e-mail sign-in links and
// confirmations of a changed address. Each link is handled once.
import { useEffect, useRef, useState } from 'react';
import { Text, View } from 'react-native';
import { TextInput } from './parts';
import { applyActionCode, reload } from '../../cloud/auth';
import { IS_DESKTOP, useDesktopLink } from '../../bridge';
import { currentAlert, showAlert } from '../../alerts/queue';
import { getAccount } from '../../router/account';
import { useStore } from '../../store/store';
import { nav } from '../../wide/nav';
import { linkAction } from '../links';
import { finishLockReset, lockHooks, serviceLockDeps } from '../lockReset';
import { errorCode, isValidEmail, normalizeEmail } from '../rules';
import { pageAccount, type AccountService, type TalloraError } from '../service';
import { AcctButton, INK } from './parts';
import { EMAIL_MAX } from './AccountSheet';

const SIGNED_IN_MS = 3_500;
const PENDING_INVITE = 'tallora.pendingInvite';

function pendingInvite(): string | null {
  try {
    return localStorage.getItem(PENDING_INVITE) || null;
  } catch {
    return null;
  }
}

function pageLink(): string | null {
  if (typeof window === 'undefined') return null;
  return window.location.href;
}

export function DeepLinkHandler({ service = pageAccount(), desktop = IS_DESKTOP }: { service?: AccountService; desktop?: boolean }) {
  const { t, lang, notify } = useStore();
  const desktopLink = useDesktopLink();
  const link = desktop ? desktopLink : pageLink();
  const handled = useRef<string | null>(null);
  const [askFor, setAskFor] = useState<string | null>(null);

  const finish = async (l: string, email: string | null) => {
    try {
      const u = await service.completeLogin(l, email);
      if (finishLockReset(serviceLockDeps(service), u.uid)) {
        // The link answered a forgotten lock code: the lock asks for a new one.
        notify(t('x146d.lockResetDone'), 'lock-open-outline', SIGNED_IN_MS);
        lockHooks()?.openSetCode?.();
        return;
      }
      notify(t(u.linked ? 'x98.linkedOk' : 'account.signedIn'), 'person-circle-outline', SIGNED_IN_MS);
      nav.navigate(pendingInvite() ? '/shared' : '/settings');
    } catch (e) {
      const code = errorCode(e);
      if (code === 'tallora/missing-email') setAskFor(l);
      else if (code === 'tallora/email-taken') {
        const { email: taken = '', link: takenLink = l } = e as TalloraError;
        showAlert(t('x98.emailTakenTitle'), t('x98.emailTakenBody', { email: taken }), [
          { text: t('x98.emailTakenStay'), style: 'cancel' },
          {
            text: t('x98.emailTakenSignIn'),
            onPress: () => {
              service.signInExisting(taken, takenLink, lang).then(
                (r) => {
                  if (r === 'signedIn') notify(t('account.signedIn'), 'person-circle-outline', 3_000);
                  else showAlert(t('x98.emailTakenTitle'), t('account.sent', { email: taken }));
                },
                () => showAlert(t('account.errTitle'), t('account.errLink')),
              );
            },
          },
        ]);
      } else if (code === 'auth/network-request-failed') showAlert(t('account.errTitle'), t('account.errNetwork'));
      else showAlert(t('account.errTitle'), t('account.errLink'));
    }
  };

  useEffect(() => {
    if (!link || link === handled.current) return;
    const action = linkAction(link, { desktop, isLoginLink: (l) => service.isLoginLink(l) });
    if (action.kind === 'ignore') return;
    handled.current = link;
    if (action.kind === 'invite') {
      nav.navigate('/shared?invite=' + action.token);
      return;
    }
    if (action.kind === 'changeEmail') {
      void applyActionCode(service.auth, action.code)
        .then(async () => {
          const u = service.auth.currentUser;
          if (u) await reload(u).catch(() => {});
          showAlert(t('account.emailChangedTitle'), t('account.emailChangedBody'));
        })
        .catch(() => showAlert(t('account.errTitle'), t('account.errLink')));
      return;
    }
    // Signed in with an address, a link only finishes the sign-in this account asked for;
    // another account's link never switches accounts behind the user's back.
    const a = getAccount();
    if (a && !a.isAnonymous && normalizeEmail(service.pendingEmail()) !== normalizeEmail(a.email)) {
      showAlert(t('account.errTitle'), t('account.errLink'));
      return;
    }
    void finish(link, null);
    // finish reads the latest texts through t; the link alone decides.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [link]);

  if (!askFor) return null;
  return (
    <AddressPrompt
      onCancel={() => setAskFor(null)}
      onDone={(email) => {
        const l = askFor;
        setAskFor(null);
        void finish(l, email);
      }}
    />
  );
}

function AddressPrompt({ onCancel, onDone }: { onCancel: () => void; onDone: (email: string) => void }) {
  const { t } = useStore();
  const [email, setEmail] = useState('');
  const [bad, setBad] = useState(false);
  useEffect(() => {
    const onKey = (e: KeyboardEvent) => {
      if (e.key === 'Escape' && !currentAlert()) onCancel();
    };
    window.addEventListener('keydown', onKey, true);
    return () => window.removeEventListener('keydown', onKey, true);
  }, [onCancel]);
  const title = t('account.confirmEmailTitle');
  const submit = () => {
    if (!isValidEmail(email)) setBad(true);
    else onDone(normalizeEmail(email));
  };
  return (
    <View style={{ position: 'absolute', top: 0, bottom: 0, start: 0, end: 0, backgroundColor: 'rgba(0,0,0,0.4)', alignItems: 'center', justifyContent: 'center', padding: 16 }}>
      <View role="dialog" aria-modal aria-label={title} style={{ width: '100%', maxWidth: 400, backgroundColor: '#FFFFFF', borderRadius: 16, padding: 20, gap: 12 }}>
        <Text role="heading" style={{ fontSize: 18, fontWeight: '700', color: INK }}>{title}</Text>
        <TextInput
          value={email}
          onChangeText={(v) => {
            setEmail(v.slice(0, EMAIL_MAX));
            setBad(false);
          }}
          maxLength={EMAIL_MAX}
          inputMode="email"
          autoCapitalize="none"
          autoCorrect={false}
          autoFocus
          placeholder={t('account.emailPlaceholder')}
          aria-label={title}
          title={title}
          onSubmitEditing={submit}
          style={{ borderWidth: 1, borderColor: bad ? '#C62828' : '#C9D0DA', borderRadius: 10, padding: 10, fontSize: 16, textAlign: 'left', writingDirection: 'ltr' }}
        />
        {bad && <Text style={{ color: '#C62828', fontSize: 14 }}>{t('account.errEmail')}</Text>}
        <View style={{ flexDirection: 'row', gap: 8 }}>
          <View style={{ flex: 1 }}>
            <AcctButton label={t('menu.cancel')} kind="plain" onPress={onCancel} />
          </View>
          <View style={{ flex: 1 }}>
            <AcctButton label={t('account.continue')} onPress={submit} />
          </View>
        </View>
      </View>
    </View>
  );
}
