// The update popup: offered at most twice a day, three hours apart, never
// over another popup or while the user is typing.
import { useEffect, useRef, useState } from 'react';
import { Pressable, Text, View } from 'react-native';
import { ActivityIndicator } from '../account/ui/parts';
import { othersOpenExcept, setOtherModalOpen } from '../modals/registry';
import { Icon } from '../kit/icons';
import { useStore } from '../store/store';
import { shadeOf } from '../theme/palette';
import { pageUpdates, type UpdateClient, type UpdateKind } from './client';
import { FIRST_CHECK_MS, PROMPT_TICK_MS, SHOW_DELAY_MS } from './quota';

const MODAL_NAME = 'update';

function userBusy(): boolean {
  const el = typeof document !== 'undefined' ? document.activeElement : null;
  return !!el && (el.tagName === 'INPUT' || el.tagName === 'TEXTAREA' || (el as HTMLElement).isContentEditable);
}

export function AppUpdatePrompt({ client = pageUpdates(), busy = userBusy }: { client?: UpdateClient; busy?: () => boolean }) {
  const { ready, state, t, appColor } = useStore();
  const working = ready && !!state.settings.welcomeDone;
  const [waiting, setWaiting] = useState<UpdateKind | null>(null);
  const [shown, setShown] = useState<UpdateKind | null>(null);
  const [installing, setInstalling] = useState(false);
  const [failed, setFailed] = useState(false);
  const live = useRef({ waiting, shown });
  live.current = { waiting, shown };

  useEffect(() => {
    if (!working) return;
    let alive = true;
    const check = () => {
      if (live.current.waiting || live.current.shown) return;
      void client.checkForPrompt().then((k) => {
        if (alive && k) setWaiting(k);
      });
    };
    const first = setTimeout(check, FIRST_CHECK_MS);
    const tick = setInterval(() => {
      if (document.visibilityState === 'visible') check();
    }, PROMPT_TICK_MS);
    const onVis = () => {
      if (document.visibilityState === 'visible') check();
    };
    document.addEventListener('visibilitychange', onVis);
    return () => {
      alive = false;
      clearTimeout(first);
      clearInterval(tick);
      document.removeEventListener('visibilitychange', onVis);
    };
  }, [working, client]);

  useEffect(() => {
    if (!waiting || shown) return;
    let id: ReturnType<typeof setTimeout>;
    const look = () => {
      if (othersOpenExcept(MODAL_NAME) || busy()) {
        id = setTimeout(look, SHOW_DELAY_MS);
        return;
      }
      if (client.claimUpdateShow()) setShown(waiting);
      setWaiting(null);
    };
    id = setTimeout(look, SHOW_DELAY_MS);
    return () => clearTimeout(id);
  }, [waiting, shown, client, busy]);

  useEffect(() => {
    setOtherModalOpen(!!shown, MODAL_NAME);
    return () => setOtherModalOpen(false, MODAL_NAME);
  }, [shown]);

  if (!shown) return null;
  const close = () => {
    if (installing) return;
    setShown(null);
    setFailed(false);
  };
  const update = () => {
    setInstalling(true);
    void client.applyUpdate(shown).then((ok) => {
      setInstalling(false);
      if (ok) close();
      else setFailed(true);
    });
  };
  const title = t('appUpdate.title');
  const later = t('appUpdate.later');
  const upd = t('appUpdate.update');
  return (
    <View style={{ position: 'absolute', top: 0, bottom: 0, start: 0, end: 0, backgroundColor: 'rgba(0,0,0,0.4)', alignItems: 'center', justifyContent: 'center', padding: 16 }}>
      <View role="dialog" aria-modal aria-label={title} style={{ width: '100%', maxWidth: 400, backgroundColor: '#FFFFFF', borderRadius: 16, overflow: 'hidden' }}>
        <View style={{ flexDirection: 'row', alignItems: 'center', gap: 10, paddingHorizontal: 16, paddingVertical: 12, borderBottomWidth: 1, borderBottomColor: '#EEF0F3' }}>
          <Icon name="cloud-download-outline" size={22} color="#1D2430" />
          <Text role="heading" style={{ flex: 1, fontSize: 17, fontWeight: '700', color: '#1D2430' }}>{title}</Text>
          <Pressable onPress={close} accessibilityRole="button" aria-label={t('menu.cancel')} title={t('menu.cancel')} style={{ padding: 6 }}>
            <Text style={{ fontSize: 18, color: '#5D6673' }}>×</Text>
          </Pressable>
        </View>
        <View style={{ padding: 18, gap: 12 }}>
          <Text style={{ fontSize: 15, lineHeight: 21, color: '#1D2430' }}>{t('appUpdate.body')}</Text>
          {failed && <Text style={{ fontSize: 14, color: '#C62828' }}>{t('appUpdate.failed')}</Text>}
          <Pressable onPress={installing ? undefined : update} accessibilityRole="button" aria-label={upd} title={upd} style={{ backgroundColor: shadeOf(appColor).main, borderRadius: 10, paddingVertical: 12, alignItems: 'center', flexDirection: 'row', justifyContent: 'center', gap: 8 }}>
            {installing && <ActivityIndicator size="small" color="#FFFFFF" />}
            <Text style={{ color: '#FFFFFF', fontSize: 16, fontWeight: '600' }}>{upd}</Text>
          </Pressable>
          <Pressable onPress={close} accessibilityRole="button" aria-label={later} title={later} style={{ backgroundColor: '#E3E7EB', borderRadius: 10, paddingVertical: 12, alignItems: 'center' }}>
            <Text style={{ color: '#1D2430', fontSize: 16, fontWeight: '600' }}>{later}</Text>
          </Pressable>
        </View>
      </View>
    </View>
  );
}
