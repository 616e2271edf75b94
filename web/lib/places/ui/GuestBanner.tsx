// Home's reminder to a guest that an e-mail sign-up keeps the data: at most once a day.
import { useState } from 'react';
import { Pressable, Text, View } from 'react-native';
import { hoverTip } from '../../kit/hoverTip';
import { useAccount } from '../../router/account';
import { useStore } from '../../store/store';
import { nav } from '../../wide/nav';
import { Btn } from './bits';

export const GUEST_BANNER_KEY = 'tallora.guestBannerDay';

const today = (now = new Date()) => now.toDateString();

function closedToday(): boolean {
  try {
    return localStorage.getItem(GUEST_BANNER_KEY) === today();
  } catch {
    return false;
  }
}

export function GuestBanner() {
  const st = useStore();
  const account = useAccount();
  const [closed, setClosed] = useState(closedToday);
  if (!account?.isAnonymous || closed) return null;
  const text = st.t('x98.guestBanner');
  const signUp = st.t('x98.signUpEmail');
  const close = () => {
    try {
      localStorage.setItem(GUEST_BANNER_KEY, today());
    } catch {
      // A full storage only means the banner comes back tomorrow or sooner.
    }
    setClosed(true);
  };
  return (
    <View role="region" aria-label={text} style={{ flexDirection: 'row', alignItems: 'center', gap: 8, backgroundColor: '#FEF3C7', borderRadius: 12, padding: 10, marginBottom: 6 }}>
      <Pressable accessibilityRole="button" aria-label={signUp} {...hoverTip(signUp)} onPress={() => nav.navigate('/settings?signup=1')} style={{ flex: 1, gap: 2 }}>
        <Text style={{ color: '#78350F', fontSize: 14 }}>{text}</Text>
        <Text style={{ color: '#1D4ED8', fontSize: 14, fontWeight: '700' }}>{signUp}</Text>
      </Pressable>
      <Btn label={st.t('places.closeGuestBanner')} glyph="close" color="#78350F" onPress={close} />
    </View>
  );
}
