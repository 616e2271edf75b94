// Asks for the display name: at the first start, and later for a returning
// user without a name once a sync has come through (every 3 days at most).
import { useEffect, useState } from 'react';
import { Pressable, Text, View } from 'react-native';
import { TextInput } from './parts';
import { currentAlert } from '../../alerts/queue';
import { useStore } from '../../store/store';
import type { AppSettings } from '../../store/types';
import { useSyncStatus } from '../../sync/status';
import { useLocked } from '../../lock/hooks';
import { localDay } from '../../update/quota';
import { AcctButton, INK, MUTED } from './parts';

export const NAME_MAX = 30;
export const ASK_AGAIN_MS = 259_200_000;
export const LATE_ASK_DELAY_MS = 2_500;

/** Whether the dialog is due: 'now' at the first start, 'later' for a returning user. */
export function nameAskDue(s: AppSettings, lastSyncAt: number | undefined, now: number): 'now' | 'later' | null {
  if (!s.welcomeDone) return 'now';
  if ((s.name ?? '').trim() || s.nameNever) return null;
  const asked = Date.parse(String(s.nameAskedAt ?? ''));
  if (Number.isFinite(asked) && now - asked <= ASK_AGAIN_MS) return null;
  return lastSyncAt !== undefined ? 'later' : null;
}

export function WelcomeNameDialog() {
  const { ready, state, t, updateSettings } = useStore();
  const { lastAt } = useSyncStatus();
  const s = state.settings;
  // Behind the lock screen the question waits; it comes once the program is open.
  const locked = useLocked() === true;
  const due = ready && !locked ? nameAskDue(s, lastAt, Date.now()) : null;
  const [open, setOpen] = useState(false);
  const [name, setName] = useState(() => s.name ?? '');
  const [touched, setTouched] = useState(false);
  // A name that arrives from the account's other devices fills the field until the user types.
  useEffect(() => {
    if (!touched) setName(s.name ?? '');
  }, [s.name, touched]);

  useEffect(() => {
    if (!due) return;
    if (due === 'now') {
      setOpen(true);
      return;
    }
    const id = setTimeout(() => setOpen(true), LATE_ASK_DELAY_MS);
    return () => clearTimeout(id);
  }, [due]);

  const first = !s.welcomeDone;
  const tip = first ? { lastTipDate: localDay(Date.now()) } : {};
  const close = () => {
    setOpen(false);
    updateSettings({ welcomeDone: true, nameAskedAt: new Date().toISOString(), ...tip } as Partial<AppSettings>);
  };
  useEffect(() => {
    if (!open) return;
    const onKey = (e: KeyboardEvent) => {
      if (e.key === 'Escape' && !currentAlert()) close();
    };
    window.addEventListener('keydown', onKey, true);
    return () => window.removeEventListener('keydown', onKey, true);
  });

  if (!open || !due) return null;
  const title = t('welcome.nameLabel');
  const closeLabel = t('task.close');
  const trimmed = name.trim().slice(0, NAME_MAX);
  const start = () => {
    if (!trimmed) return;
    setOpen(false);
    updateSettings({ welcomeDone: true, name: trimmed, ...tip } as Partial<AppSettings>);
  };
  return (
    <View style={{ position: 'absolute', top: 0, bottom: 0, start: 0, end: 0, backgroundColor: 'rgba(0,0,0,0.4)', alignItems: 'center', justifyContent: 'center', padding: 16 }}>
      <View role="dialog" aria-modal aria-label={title} dataSet={{ tlNameAsk: '1' }} style={{ width: '100%', maxWidth: 400, backgroundColor: '#FFFFFF', borderRadius: 16, padding: 20, gap: 12 }}>
        <View style={{ flexDirection: 'row', alignItems: 'center' }}>
          <Text role="heading" style={{ flex: 1, fontSize: 18, fontWeight: '700', color: INK }}>{title}</Text>
          <Pressable onPress={close} accessibilityRole="button" aria-label={closeLabel} title={closeLabel} style={{ padding: 6 }}>
            <Text style={{ fontSize: 20, color: MUTED }}>×</Text>
          </Pressable>
        </View>
        <Text style={{ fontSize: 14, color: MUTED }}>{t('welcome.nameHint')}</Text>
        <TextInput
          value={name}
          onChangeText={(v) => {
            setTouched(true);
            setName(v.slice(0, NAME_MAX));
          }}
          maxLength={NAME_MAX}
          autoFocus
          placeholder={t('welcome.namePlaceholder')}
          aria-label={t('welcome.namePlaceholder')}
          title={t('welcome.namePlaceholder')}
          onSubmitEditing={start}
          style={{ borderWidth: 1, borderColor: '#C9D0DA', borderRadius: 10, padding: 10, fontSize: 16 }}
        />
        <AcctButton label={t('welcome.start')} disabled={!trimmed} onPress={start} />
        <AcctButton
          label={t('welcome.never')}
          kind="plain"
          onPress={() => {
            setOpen(false);
            updateSettings({ welcomeDone: true, nameNever: true } as Partial<AppSettings>);
          }}
        />
      </View>
    </View>
  );
}
