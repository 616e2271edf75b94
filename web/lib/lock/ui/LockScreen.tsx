// The lock screen over everything while the program is locked, and the
// watcher that checks the lock and marks the program as seen in use.
import { useEffect, useRef, useState } from 'react';
import { Pressable, Text, View } from 'react-native';
import { ActivityIndicator } from '../../account/ui/parts';
import { useI18n } from '../../i18n/react';
import { useKitShade } from '../../kit/appShade';
import { hoverTip } from '../../kit/hoverTip';
import { SheetIcon } from '../../kit/SheetIcon';
import { checkLock, clearLock, CODE_MAX, CODE_MIN, markSeen, readLockTries, saveLockTries, unlockWith, validCode } from '../lock';
import { useLocked } from '../hooks';
import { CodeInput } from './CodeInput';
import { lockForgot } from './forgot';

export const WRONG_LIMIT = 5;
export const WAIT_MS = 30_000;
export const SEEN_EVERY_MS = 300_000;
const BG = '#FAFAF8';
const INK = '#1D2430';

export function LockScreen({ user, active = true }: { user: unknown; active?: boolean }) {
  const signedIn = !!user;
  const locked = useLocked();
  const prev = useRef<unknown>(user);

  useEffect(() => {
    // Signing out removes the lock.
    if (prev.current && !user) clearLock();
    prev.current = user;
  }, [user]);

  useEffect(() => {
    if (!signedIn) return undefined;
    checkLock();
    const onVis = () => {
      if (document.visibilityState === 'visible') checkLock();
      else markSeen();
    };
    const onBlur = () => markSeen();
    document.addEventListener('visibilitychange', onVis);
    window.addEventListener('blur', onBlur);
    const id = setInterval(() => { if (active) markSeen(); }, SEEN_EVERY_MS);
    return () => {
      document.removeEventListener('visibilitychange', onVis);
      window.removeEventListener('blur', onBlur);
      clearInterval(id);
    };
  }, [signedIn, active]);

  if (!signedIn) return null;
  if (locked === null) return <View style={{ position: 'fixed' as never, top: 0, bottom: 0, start: 0, end: 0, zIndex: 99990, backgroundColor: BG }} />;
  if (!locked) return null;
  return <LockView user={user} />;
}

function LockView({ user }: { user: unknown }) {
  const { t } = useI18n();
  const shade = useKitShade();
  const [code, setCode] = useState('');
  const [error, setError] = useState('');
  const [busy, setBusy] = useState(false);
  // The stored wait is read once and never runs longer than a full wait from now.
  const [until, setUntil] = useState(() => readLockTries(WAIT_MS).until);
  const tries = useRef(readLockTries(WAIT_MS).n);
  const [now, setNow] = useState(() => Date.now());
  const waiting = until > now;

  useEffect(() => {
    if (!waiting) return undefined;
    const id = setInterval(() => setNow(Date.now()), 1000);
    return () => clearInterval(id);
  }, [waiting]);

  // Read at submit time: Enter can come before the last keystroke's render.
  const latest = useRef({ code, busy, until });
  latest.current = { code, busy, until };
  const checking = useRef(false);
  const open = () => {
    const at = Date.now();
    setNow(at);
    const { code, until } = latest.current;
    if (checking.current || until > at) return;
    if (!validCode(code)) {
      setError(t('lock.short', { min: CODE_MIN, max: CODE_MAX }));
      return;
    }
    checking.current = true;
    setBusy(true);
    setTimeout(async () => {
      const ok = await unlockWith(code).catch(() => false);
      checking.current = false;
      setBusy(false);
      if (ok) return;
      setCode('');
      tries.current += 1;
      if (tries.current >= WRONG_LIMIT) {
        tries.current = 0;
        const end = Date.now() + WAIT_MS;
        setUntil(end);
        setNow(Date.now());
        saveLockTries({ n: 0, until: end });
        setError('');
      } else {
        setError(t('lock.wrong'));
        saveLockTries({ n: tries.current, until: 0 });
      }
    }, 30);
  };

  // Nothing behind the lock takes the keys: a dialog or field that focuses itself there gives the focus back.
  const box = useRef<HTMLElement | null>(null);
  useEffect(() => {
    const onFocus = (e: FocusEvent) => {
      const el = box.current;
      if (!el || !(e.target instanceof Node) || el.contains(e.target)) return;
      el.querySelector<HTMLInputElement>('input')?.focus();
    };
    document.addEventListener('focusin', onFocus, true);
    return () => document.removeEventListener('focusin', onFocus, true);
  }, []);

  const closeLabel = t('x146d.lockClose');
  const openLabel = t('lock.open');
  const forgotLabel = t('lock.forgot');
  const off = busy || waiting;
  const title = t('lock.title');
  return (
    <View ref={box as never} role="dialog" aria-modal aria-label={title}
      style={{ position: 'fixed' as never, top: 0, bottom: 0, start: 0, end: 0, zIndex: 99990, backgroundColor: BG, alignItems: 'center', justifyContent: 'center' }}>
      <Pressable accessibilityRole="button" aria-label={closeLabel} {...hoverTip(closeLabel)}
        onPress={() => { setCode(''); setError(''); (document.activeElement as HTMLElement | null)?.blur?.(); }}
        style={{ position: 'absolute', top: 16, end: 16, padding: 8 }}>
        <SheetIcon name="close" size={26} color={INK} />
      </Pressable>
      <View style={{ width: '100%', maxWidth: 420, padding: 24, gap: 14, alignItems: 'stretch' }}>
        <View style={{ width: 80, height: 80, borderRadius: 40, backgroundColor: shade.soft, alignItems: 'center', justifyContent: 'center', alignSelf: 'center' }}>
          <SheetIcon name="lock-closed" size={40} color={shade.ink} />
        </View>
        <Text role="heading" style={{ fontSize: 24, fontWeight: '900', color: INK, textAlign: 'center' }}>{title}</Text>
        <Text style={{ fontSize: 15, color: '#5D6673', textAlign: 'center' }}>{t('lock.body')}</Text>
        <CodeInput value={code} onChange={setCode} onSubmit={open} autoFocus />
        {waiting ? <Text aria-live="polite" style={{ fontSize: 15, color: '#B26A00', textAlign: 'center' }}>{t('lock.wait', { count: Math.ceil((until - now) / 1000) })}</Text> : null}
        {error ? <Text role="alert" style={{ fontSize: 15, color: '#C62828', textAlign: 'center' }}>{error}</Text> : null}
        <Pressable accessibilityRole="button" aria-label={openLabel} aria-disabled={off || undefined} {...hoverTip(openLabel)} onPress={open}
          style={{ backgroundColor: shade.main, borderRadius: 12, minHeight: 48, alignItems: 'center', justifyContent: 'center', flexDirection: 'row', gap: 8, opacity: off ? 0.45 : 1 }}>
          {busy ? <ActivityIndicator size="small" color={shade.text} /> : null}
          <Text style={{ color: shade.text, fontSize: 17, fontWeight: '800' }}>{openLabel}</Text>
        </Pressable>
        <Pressable accessibilityRole="link" aria-label={forgotLabel} {...hoverTip(forgotLabel)} onPress={() => lockForgot(t, user)} style={{ alignSelf: 'center', padding: 6 }}>
          <Text style={{ fontSize: 15, fontWeight: '700', textDecorationLine: 'underline', color: INK }}>{forgotLabel}</Text>
        </Pressable>
      </View>
    </View>
  );
}

