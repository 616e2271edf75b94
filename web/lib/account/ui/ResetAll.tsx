// "Reset all data" on the settings screen: two warnings, a ten-second
// countdown that can be stopped, and the day-long window to take it back.
import { useEffect, useState } from 'react';
import { Modal, Pressable, Text, View } from 'react-native';
import { showAlert } from '../../alerts/queue';
import { hoverTip } from '../../kit/hoverTip';
import { useStore } from '../../store/store';
import { nav } from '../../wide/nav';
import { COUNTDOWN_S, formatLeft, purgeReset, restoreLeft } from '../reset';
import { runReset, runRestore } from '../resetRun';
import { dropAcctReset } from '../../acct/deviceData';
import { getAccount } from '../../router/account';
import { pageAccount } from '../service';
import { resetWideView } from '../../wide/nav';
import { guestWarn } from './guestWarn';
import { AcctButton, DANGER, INK, MUTED } from './parts';
import { useAccount } from '../../router/account';

export function ResetCountdownDialog({ visible, onCancel, onDone }: { visible: boolean; onCancel: () => void; onDone: () => void }) {
  if (!visible) return null;
  return <CountdownOpen onCancel={onCancel} onDone={onDone} />;
}

function CountdownOpen({ onCancel, onDone }: { onCancel: () => void; onDone: () => void }) {
  const { t } = useStore();
  const [start] = useState(() => Date.now());
  const [now, setNow] = useState(start);
  const left = Math.max(0, COUNTDOWN_S - Math.floor((now - start) / 1000));
  useEffect(() => {
    if (left <= 0) {
      onDone();
      return undefined;
    }
    const id = setTimeout(() => setNow(Date.now()), 200);
    return () => clearTimeout(id);
  }, [now, left, onDone]);
  const title = t('reset.countdownTitle');
  const stop = t('reset.cancelReset');
  return (
    <Modal visible transparent animationType="fade" onRequestClose={onCancel}>
      <View style={{ flex: 1, backgroundColor: 'rgba(0,0,0,0.4)', alignItems: 'center', justifyContent: 'center', padding: 16 }}>
        <View role="dialog" aria-modal aria-label={title} style={{ width: '100%', maxWidth: 380, backgroundColor: '#FFFFFF', borderRadius: 18, padding: 24, gap: 16, alignItems: 'center' }}>
          <Text role="heading" style={{ fontSize: 19, fontWeight: '800', color: INK, textAlign: 'center' }}>{title}</Text>
          <Text aria-live="polite" style={{ fontSize: 56, fontWeight: '900', color: DANGER }}>{left}</Text>
          <View style={{ alignSelf: 'stretch' }}>
            <AcctButton label={stop} kind="plain" onPress={onCancel} />
          </View>
        </View>
      </View>
    </Modal>
  );
}

/** The circle with the time left to take a reset back. */
export function ResetRestoreTimer() {
  const { t, state, update, notify, store } = useStore();
  const [now, setNow] = useState(() => Date.now());
  const left = restoreLeft(state, now);
  useEffect(() => {
    if (!state.resetBackup) return undefined;
    if (left <= 0) {
      update((s) => purgeReset(s, Date.now()), { undo: false, system: true });
      const uid = getAccount()?.uid;
      if (uid) void dropAcctReset(uid);
      return undefined;
    }
    const id = setTimeout(() => setNow(Date.now()), 1000);
    return () => clearTimeout(id);
  }, [now, left, state.resetBackup, update]);
  if (!state.resetBackup || left <= 0) return null;
  const label = t('reset.countdownLabel');
  const open = () =>
    showAlert(t('reset.sheetTitle'), null, [
      {
        text: t('reset.restoreAll'),
        onPress: () =>
          setTimeout(() => showAlert(t('reset.sureTitle'), t('reset.sureRestore'), [
            { text: t('reset.no'), style: 'cancel' },
            {
              text: t('reset.yes'),
              onPress: () => {
                runRestore({ store });
                setTimeout(() => notify(t('reset.restored'), 'arrow-undo', 2500), 300);
              },
            },
          ]), 300),
      },
      {
        text: t('reset.dontRestore'),
        onPress: () => setTimeout(() => showAlert(t('reset.sureTitle'), t('reset.sureDont'), [{ text: t('reset.no'), style: 'cancel' }, { text: t('reset.yes') }]), 300),
      },
      { text: t('menu.cancel'), style: 'cancel' },
    ]);
  return (
    <Pressable accessibilityRole="button" aria-label={label} {...hoverTip(label)} onPress={open}
      style={{ flexDirection: 'row', alignItems: 'center', gap: 14, paddingVertical: 8 }}>
      <View style={{ width: 92, height: 92, borderRadius: 46, borderWidth: 4, borderColor: DANGER, alignItems: 'center', justifyContent: 'center' }}>
        <Text style={{ fontSize: 17, fontWeight: '800', color: INK, writingDirection: 'ltr' } as never}>{formatLeft(left)}</Text>
      </View>
      <View style={{ flex: 1, gap: 4 }}>
        <Text style={{ fontSize: 16, fontWeight: '700', color: INK }}>{label}</Text>
        <Text style={{ fontSize: 14, color: MUTED }}>{t('reset.countdownHint')}</Text>
      </View>
    </Pressable>
  );
}

/** The settings card: the reset button, its questions, and the undo timer. */
export function ResetSection() {
  const { t, state, store } = useStore();
  const account = useAccount();
  const [counting, setCounting] = useState(false);
  const start = () => {
    const left = restoreLeft(state, Date.now());
    if (left > 0) {
      showAlert(t('reset.tooSoonTitle'), t('x150r.resetBlocked', { time: formatLeft(left) }));
      return;
    }
    guestWarn(t, 'reset', () => {
      showAlert(t('reset.warn1Title'), t('reset.warn1'), [
        { text: t('menu.cancel'), style: 'cancel' },
        {
          text: t('reset.continueBtn'),
          onPress: () => setTimeout(() => showAlert(t('reset.warn2Title'), t('reset.warn2'), [
            { text: t('menu.cancel'), style: 'cancel' },
            { text: t('reset.confirm'), style: 'destructive', onPress: () => setTimeout(() => setCounting(true), 300) },
          ]), 400),
        },
      ]);
    }, account);
  };
  const done = () => {
    setCounting(false);
    nav.replace('/');
    setTimeout(() => void runReset({ store, cloud: account ? { uid: account.uid, db: pageAccount().db } : null, onReset: resetWideView }), 700);
  };
  return (
    <View style={{ backgroundColor: '#FFFFFF', borderRadius: 16, paddingHorizontal: 20, paddingVertical: 12, gap: 8 }}>
      <ResetRestoreTimer />
      <AcctButton label={t('reset.button')} kind="danger" onPress={start} />
      <ResetCountdownDialog visible={counting} onCancel={() => setCounting(false)} onDone={done} />
    </View>
  );
}
