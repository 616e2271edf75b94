// The one-time welcome introduction over the gate.
import { useEffect, useState } from 'react';
import { Pressable, ScrollView, Text, View } from 'react-native';
import { currentAlert } from '../../alerts/queue';
import { useStore } from '../../store/store';
import { privacyUrl } from '../messages';
import { startGuestWithAlerts } from './AccountSheet';
import { AcctButton, INK, Logo, openSite, Para, TextLink } from './parts';

export const WELCOME_SEEN_KEY = 'tallora.welcomeIntroSeen';

function storage(): Storage | null {
  try {
    return typeof localStorage !== 'undefined' ? localStorage : null;
  } catch {
    return null;
  }
}

export function markWelcomeSeen(): void {
  try {
    storage()?.setItem(WELCOME_SEEN_KEY, '1');
  } catch {
    // A full store shows the introduction once more; nothing is lost.
  }
}

export function welcomeSeen(): boolean {
  try {
    return storage()?.getItem(WELCOME_SEEN_KEY) === '1';
  } catch {
    return true;
  }
}

export function WelcomeIntro() {
  const { t, lang } = useStore();
  // Shown the first time the mark is absent; the mark is written as it shows.
  const [open, setOpen] = useState(() => !welcomeSeen());
  useEffect(() => {
    if (!open) return;
    markWelcomeSeen();
    const onKey = (e: KeyboardEvent) => {
      if (e.key === 'Escape' && !currentAlert()) setOpen(false);
    };
    window.addEventListener('keydown', onKey, true);
    return () => window.removeEventListener('keydown', onKey, true);
  }, [open]);
  if (!open) return null;
  const title = t('x97.title');
  return (
    <View
      role="dialog"
      aria-modal
      aria-label={title}
      style={{ position: 'absolute', top: 0, bottom: 0, start: 0, end: 0, backgroundColor: 'rgba(0,0,0,0.4)', alignItems: 'center', justifyContent: 'center', padding: 16 }}
    >
      <Pressable aria-hidden style={{ position: 'absolute', top: 0, bottom: 0, start: 0, end: 0 }} onPress={() => undefined} />
      <ScrollView
        style={{ maxWidth: 460, width: '100%', maxHeight: '100%', flexGrow: 0, backgroundColor: '#FFFFFF', borderRadius: 18 }}
        contentContainerStyle={{ padding: 24, gap: 14 }}
      >
        <Text role="heading" style={{ color: INK, fontSize: 24, fontWeight: '800', textAlign: 'center' }}>{title}</Text>
        <Logo size={64} />
        <Text style={{ color: INK, fontSize: 17, fontWeight: '600', textAlign: 'center' }}>{t('x149d.slogan2')}</Text>
        <Para center>{t('x98.welcomeBody')}</Para>
        <Para muted center size={14}>{t('x97.noPassword')}</Para>
        <Para muted center size={14}>{t('x97.privacyNote')}</Para>
        <View style={{ alignItems: 'center' }}>
          <TextLink label={t('x97.privacyLink')} onPress={() => openSite(privacyUrl(lang))} />
        </View>
        <AcctButton label={t('x98.signUpEmail')} onPress={() => setOpen(false)} />
        <AcctButton label={t('x98.startGuest')} kind="plain" onPress={() => void startGuestWithAlerts(t).then((ok) => ok && setOpen(false))} />
        <Para muted center size={13}>{t('x98.welcomeLater')}</Para>
      </ScrollView>
    </View>
  );
}
