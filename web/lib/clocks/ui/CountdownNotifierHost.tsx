// Mounted over every screen: runs the finished check, rings the ding and shows
// "Countdown finished" for each countdown that ended, one after another.
import { useEffect, useRef, useState } from 'react';
import { Pressable, Text, View } from 'react-native';
import { hoverTip } from '../../kit/hoverTip';
import { preloadDing } from '../../sounds';
import { dingIfOn } from '../../sounds/install';
import { useStore } from '../../store/store';
import type { Countdown } from '../model';
import { Icon } from '../../kit/icons';
import { startCountdownNotifier, type CountdownNotifier } from '../notifier';

export function CountdownNotifierHost() {
  const { t, rtl, fullState } = useStore();
  const [shown, setShown] = useState<Countdown | null>(null);
  const notifier = useRef<CountdownNotifier | null>(null);
  const dingSound = fullState.settings.dingSound;
  useEffect(() => preloadDing(dingSound), [dingSound]);
  useEffect(() => {
    const n = startCountdownNotifier({
      show: setShown,
      // Read at ring time: the user may have changed the sound since.
      playDing: dingIfOn,
    });
    notifier.current = n;
    return () => n.stop();
  }, []);
  if (!shown) return null;
  const title = t('clock.finishedTitle');
  const close = t('clock.close');
  return (
    <View pointerEvents="box-none" style={{ position: 'absolute', left: 0, right: 0, top: 24, alignItems: 'center' }}>
      <View
        role="alertdialog"
        aria-label={title}
        dir={rtl ? 'rtl' : 'ltr'}
        style={{ flexDirection: 'row', alignItems: 'center', gap: 12, minWidth: 300, maxWidth: 460, paddingVertical: 14, paddingStart: 18, paddingEnd: 10, borderRadius: 16, backgroundColor: '#1C2233', shadowColor: '#000', shadowOpacity: 0.3, shadowRadius: 12 }}
      >
        <Icon name="hourglass-outline" size={28} color="#FFFFFF" />
        <View style={{ flex: 1 }}>
          <Text style={{ fontSize: 16, fontWeight: '700', color: '#FFFFFF' }}>{title}</Text>
          <Text numberOfLines={1} style={{ fontSize: 15, color: '#DDE3EE' }}>{shown.name || t('clock.countdown')}</Text>
        </View>
        <Pressable onPress={() => notifier.current?.close()} accessibilityRole="button" aria-label={close} {...hoverTip(close)} style={{ paddingHorizontal: 14, height: 36, borderRadius: 18, alignItems: 'center', justifyContent: 'center', backgroundColor: '#2F3A55' }}>
          <Text style={{ fontSize: 14, fontWeight: '600', color: '#FFFFFF' }}>{close}</Text>
        </Pressable>
      </View>
    </View>
  );
}
