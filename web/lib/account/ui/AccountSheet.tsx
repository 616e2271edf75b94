// The account sheet: sign up or sign in by e-mail link, guest start, and for
// a signed-in account its sync status, change of address and sign-out.
import { useEffect, useState } from 'react';
import { Pressable, Text, View } from 'react-native';
import { ActivityIndicator, TextInput } from './parts';
import { showAlert } from '../../alerts/queue';
import { useAccount, type AccountUser } from '../../router/account';
import { useStore } from '../../store/store';
import { useSyncStatus } from '../../sync/status';
import { Icon } from '../../kit/icons';
import { errorCode, isValidEmail, normalizeEmail } from '../rules';
import { pageAccount, type AccountService } from '../service';
import { authErrorKey, guestErrorKeys, syncTimeText } from '../messages';
import { guestWarn } from './guestWarn';
import { LegalLinks } from './LegalLinks';
import { AcctButton, ACCOUNT_BLUE, INK, MUTED, Para, TextLink } from './parts';

export const EMAIL_MAX = 120;
export const PASSWORD_MAX = 128;
const TOAST_MS = 3_000;

const FIELD = {
  borderWidth: 1,
  borderColor: '#C9D0DA',
  borderRadius: 10,
  paddingVertical: 10,
  paddingHorizontal: 12,
  fontSize: 16,
  color: INK,
  backgroundColor: '#FFFFFF',
} as const;

/** Starts a guest account; failures become the alert of their code. */
export async function startGuestWithAlerts(t: (k: string) => string, service: AccountService = pageAccount()): Promise<boolean> {
  try {
    await service.startGuest();
    return true;
  } catch (e) {
    const k = guestErrorKeys(errorCode(e));
    showAlert(t(k.title), t(k.body));
    return false;
  }
}

function EmailForm({ gate, account, service, onSent, initial }: { gate: boolean; account: AccountUser | null; service: AccountService; onSent: (email: string) => void; initial: string }) {
  const { t, lang } = useStore();
  const [email, setEmail] = useState(initial);
  const [password, setPassword] = useState('');
  const [busy, setBusy] = useState(false);
  const review = service.isReviewEmail(email) && email.trim() !== '';

  const send = async () => {
    if (!isValidEmail(email)) {
      showAlert(t('account.errTitle'), t('account.errEmail'));
      return;
    }
    setBusy(true);
    try {
      await service.sendLoginLink(email, lang);
      onSent(normalizeEmail(email));
    } catch (e) {
      showAlert(t('account.errTitle'), t(authErrorKey(errorCode(e))));
    } finally {
      setBusy(false);
    }
  };
  const signInReview = async () => {
    setBusy(true);
    try {
      await service.signInReview(email, password);
    } catch (e) {
      showAlert(t('account.errTitle'), t(authErrorKey(errorCode(e))));
    } finally {
      setBusy(false);
    }
  };
  const label = t('account.emailLabel');
  return (
    <View style={{ gap: 10 }}>
      <Text style={{ color: INK, fontSize: 16, fontWeight: '600' }}>{label}</Text>
      <Para muted size={14}>{t('account.noPassword')}</Para>
      <View style={{ flexDirection: 'row', alignItems: 'center', gap: 6 }}>
        <TextInput
          value={email}
          onChangeText={(v) => setEmail(v.slice(0, EMAIL_MAX))}
          maxLength={EMAIL_MAX}
          inputMode="email"
          keyboardType="email-address"
          autoCapitalize="none"
          autoCorrect={false}
          spellCheck={false}
          placeholder={t('account.emailPlaceholder')}
          aria-label={label}
          title={label}
          onSubmitEditing={() => void (review ? undefined : send())}
          style={[FIELD, { flex: 1, textAlign: 'left', writingDirection: 'ltr' }]}
        />
        {email !== '' && (
          <Pressable
            onPress={() => setEmail('')}
            accessibilityRole="button"
            aria-label={t('account.clearEmail')}
            title={t('account.clearEmail')}
            style={{ width: 32, height: 32, borderRadius: 16, backgroundColor: '#E3E7EC', alignItems: 'center', justifyContent: 'center' }}
          >
            <Text style={{ color: MUTED, fontSize: 16, fontWeight: '700' }}>×</Text>
          </Pressable>
        )}
      </View>
      {review ? (
        <>
          <TextInput
            value={password}
            onChangeText={(v) => setPassword(v.slice(0, PASSWORD_MAX))}
            maxLength={PASSWORD_MAX}
            secureTextEntry
            placeholder="Password"
            aria-label="Password"
            title="Password"
            onSubmitEditing={() => void signInReview()}
            style={FIELD}
          />
          <AcctButton label="Sign in" busy={busy} disabled={!password} onPress={() => void signInReview()} />
        </>
      ) : (
        <AcctButton label={t('account.sendLink')} busy={busy} onPress={() => void send()} />
      )}
      {gate && (
        <View style={{ gap: 4, alignItems: 'center' }}>
          <Para muted center size={13}>{t('legal.agree')}</Para>
          <LegalLinks center />
        </View>
      )}
      {!account && <GuestStart />}
    </View>
  );
}

function GuestStart() {
  const { t } = useStore();
  const [busy, setBusy] = useState(false);
  return (
    <View style={{ gap: 6, marginTop: 8 }}>
      <AcctButton
        label={t('x98.startGuest')}
        kind="plain"
        busy={busy}
        onPress={() => {
          setBusy(true);
          void startGuestWithAlerts(t).finally(() => setBusy(false));
        }}
      />
      <Para muted center size={13}>{t('x98.welcomeLater')}</Para>
    </View>
  );
}

function SentState({ email, service, onOther }: { email: string; service: AccountService; onOther: () => void }) {
  const { t, lang, notify } = useStore();
  const [busy, setBusy] = useState(false);
  return (
    <View style={{ gap: 10 }}>
      <Para>{t('account.sent', { email })}</Para>
      <AcctButton
        label={t('account.sendAgain')}
        busy={busy}
        onPress={() => {
          setBusy(true);
          service
            .sendLoginLink(email, lang)
            .then(
              () => notify(t('account.linkSentToast'), 'mail-outline', TOAST_MS),
              (e) => showAlert(t('account.errTitle'), t(authErrorKey(errorCode(e)))),
            )
            .finally(() => setBusy(false));
        }}
      />
      <TextLink label={t('account.otherEmail')} onPress={onOther} />
    </View>
  );
}

function SyncLine() {
  const { t } = useStore();
  const { status, lastAt } = useSyncStatus();
  const text =
    status === 'saving'
      ? t('sync.saving')
      : status === 'error'
        ? t('sync.error')
        : status === 'offline'
          ? t('sync.offline')
          : lastAt !== undefined
            ? t('sync.syncedAt', { time: syncTimeText(lastAt, Date.now()) })
            : t('sync.synced');
  const mark = status === 'synced' ? 'checkmark' : status === 'offline' ? 'cloud-offline-outline' : 'alert-circle-outline';
  const color = status === 'offline' ? '#8A6D00' : status === 'error' ? '#C62828' : '#2E7D32';
  return (
    <View style={{ flexDirection: 'row', alignItems: 'center', gap: 8 }} aria-label={text} role="status">
      {status === 'saving' ? <ActivityIndicator size="small" color={ACCOUNT_BLUE} /> : <Icon name={mark} size={18} color={color} />}
      <Text style={{ color: MUTED, fontSize: 14 }}>{text}</Text>
    </View>
  );
}

function ChangeEmail({ account, service }: { account: AccountUser; service: AccountService }) {
  const { t, lang } = useStore();
  const [open, setOpen] = useState(false);
  const [email, setEmail] = useState('');
  const [busy, setBusy] = useState(false);
  const [sentTo, setSentTo] = useState<string | null>(null);
  const submit = async () => {
    if (!isValidEmail(email)) {
      showAlert(t('account.errTitle'), t('account.errEmail'));
      return;
    }
    setBusy(true);
    try {
      await service.changeEmail(email, lang);
      setSentTo(normalizeEmail(email));
      setOpen(false);
      setEmail('');
    } catch (e) {
      if (errorCode(e) === 'auth/requires-recent-login') {
        if (account.email && service.isReviewEmail(account.email)) {
          showAlert(t('account.reloginTitle'), 'Please sign out and sign in again with the review password, then try again.');
        } else {
          showAlert(t('account.reloginTitle'), t('account.reloginBody'), [
            { text: t('menu.cancel'), style: 'cancel' },
            { text: t('account.sendLink'), onPress: () => void service.sendLoginLink(account.email ?? '', lang).catch(() => {}) },
          ]);
        }
      } else showAlert(t('account.errTitle'), t(authErrorKey(errorCode(e))));
    } finally {
      setBusy(false);
    }
  };
  if (!open)
    return (
      <View style={{ gap: 6 }}>
        {sentTo && <Para muted size={14}>{t('account.changeSent', { email: sentTo })}</Para>}
        <AcctButton label={t('account.changeEmail')} kind="plain" onPress={() => setOpen(true)} />
      </View>
    );
  const label = t('account.newEmail');
  return (
    <View style={{ gap: 8 }}>
      <TextInput
        value={email}
        onChangeText={(v) => setEmail(v.slice(0, EMAIL_MAX))}
        maxLength={EMAIL_MAX}
        inputMode="email"
        autoCapitalize="none"
        autoCorrect={false}
        placeholder={label}
        aria-label={label}
        title={label}
        style={[FIELD, { textAlign: 'left', writingDirection: 'ltr' }]}
      />
      <View style={{ flexDirection: 'row', gap: 8 }}>
        <View style={{ flex: 1 }}>
          <AcctButton label={t('menu.cancel')} kind="plain" onPress={() => setOpen(false)} />
        </View>
        <View style={{ flex: 1 }}>
          <AcctButton label={t('account.sendConfirm')} busy={busy} onPress={() => void submit()} />
        </View>
      </View>
    </View>
  );
}

/** Sign-out with its questions; a guest is warned first. */
export function askSignOut(t: (k: string) => string, account: AccountUser | null, notify: (text: string, icon?: string, ms?: number) => void, service: AccountService = pageAccount()): void {
  guestWarn(
    t,
    'signOut',
    () =>
      showAlert(t('account.signOutTitle'), t('account.signOutBody'), [
        { text: t('menu.cancel'), style: 'cancel' },
        {
          text: t('account.signOut'),
          style: 'destructive',
          onPress: () => {
            void service.signOut().then((ok) => {
              if (ok) notify(t('account.signedOut'), 'log-out-outline', TOAST_MS);
            });
          },
        },
      ]),
    account,
  );
}

function SignedIn({ account, service }: { account: AccountUser; service: AccountService }) {
  const { t, notify } = useStore();
  const [open, setOpen] = useState(true);
  const title = t('account.title');
  return (
    <View style={{ gap: 12 }}>
      <Pressable onPress={() => setOpen(!open)} accessibilityRole="button" aria-expanded={open} aria-label={title} title={title} style={{ gap: 2 }}>
        <Text role="heading" style={{ color: INK, fontSize: 20, fontWeight: '700' }}>{title}</Text>
        <Text style={{ color: MUTED, fontSize: 14 }}>{t('account.signedInHint')}</Text>
        <Text style={{ color: INK, fontSize: 15, fontWeight: '600', alignSelf: 'flex-start' }}>{account.email}</Text>
      </Pressable>
      {open && (
        <View style={{ gap: 12 }}>
          <SyncLine />
          <ChangeEmail account={account} service={service} />
          <AcctButton label={t('account.signOut')} kind="danger" onPress={() => askSignOut(t, account, notify, service)} />
        </View>
      )}
    </View>
  );
}

export function AccountSheet({ gate = false, service = pageAccount() }: { gate?: boolean; service?: AccountService }) {
  const { t, notify } = useStore();
  const account = useAccount() ?? null;
  // A link sent before a restart still shows as sent while nobody is signed in.
  const [sentTo, setSentTo] = useState<string | null>(() => (account ? null : service.pendingEmail()));
  const [draft, setDraft] = useState('');
  useEffect(() => {
    if (account === null) setSentTo((s) => s ?? service.pendingEmail());
  }, [account, service]);

  if (account && !account.isAnonymous) return <SignedIn account={account} service={service} />;
  const guest = !!account?.isAnonymous;
  return (
    <View style={{ gap: 14 }}>
      <View style={{ gap: 6 }}>
        <Text role="heading" style={{ color: INK, fontSize: 22, fontWeight: '700', textAlign: gate ? 'center' : 'auto' }}>
          {t(gate ? 'account.gateTitle' : 'account.title')}
        </Text>
        <Para muted center={gate}>{t(guest ? 'x98.guestAccountHint' : 'x98.accountWhy')}</Para>
        {guest && <Text style={{ color: '#8A6D00', fontSize: 14, fontWeight: '600' }}>{t('x98.guestLabel')}</Text>}
      </View>
      {sentTo ? (
        <SentState
          email={sentTo}
          service={service}
          onOther={() => {
            setDraft(sentTo);
            setSentTo(null);
          }}
        />
      ) : (
        <EmailForm gate={gate} account={account} service={service} initial={draft} onSent={setSentTo} />
      )}
      {!gate && guest && (
        <AcctButton label={t('account.signOut')} kind="danger" onPress={() => askSignOut(t, account, notify, service)} />
      )}
    </View>
  );
}
