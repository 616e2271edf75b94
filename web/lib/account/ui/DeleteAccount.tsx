// Deleting the account: two warnings around the 30-day dialog, then (for an
// account with an address) what this device keeps.
import { useState, useSyncExternalStore } from 'react';
import { Modal, Pressable, Text, View } from 'react-native';
import { showAlert } from '../../alerts/queue';
import { useI18n } from '../../i18n/react';
import { hoverTip } from '../../kit/hoverTip';
import { SheetIcon } from '../../kit/SheetIcon';
import { setDeleteChoice, type DeleteChoice } from '../deleteChoice';
import { pageAccount, type AccountService } from '../service';
import { guestWarn } from './guestWarn';
import { AcctButton, INK, MUTED } from './parts';

export const STEP_MS = 400;
type T = (key: string, params?: Record<string, unknown>) => string;
interface Who { uid: string; isAnonymous?: boolean }

let daysOpen: (() => void) | null = null;
const subs = new Set<() => void>();
function setDays(next: (() => void) | null): void {
  daysOpen = next;
  for (const fn of [...subs]) fn();
}
const subscribe = (fn: () => void) => {
  subs.add(fn);
  return () => void subs.delete(fn);
};

export function startDeleteAccount(t: T, account: Who, service: AccountService = pageAccount()): void {
  guestWarn(t, 'delete', () => {
    showAlert(t('account.deleteTitle1'), t('x99e.deleteBody1'), [
      { text: t('menu.cancel'), style: 'cancel' },
      { text: t('reset.continueBtn'), onPress: () => setTimeout(() => setDays(() => setTimeout(() => lastWarning(t, account, service), STEP_MS)), STEP_MS) },
    ]);
  }, account);
}

function lastWarning(t: T, account: Who, service: AccountService): void {
  showAlert(t('account.deleteTitle2'), t('x99e.deleteBody2'), [
    { text: t('menu.cancel'), style: 'cancel' },
    {
      text: t('menu.delete'),
      style: 'destructive',
      onPress: () => {
        if (account.isAnonymous) {
          void run(t, account, null, service);
          return;
        }
        setTimeout(() => {
          showAlert(t('x149f.deviceTitle'), t('x149f.deviceBody'), [
            { text: t('x149f.deviceCancel'), style: 'cancel' },
            { text: t('x149f.deviceKeep'), onPress: () => void run(t, account, 'keep', service) },
            { text: t('x149f.deviceWipe'), style: 'destructive', onPress: () => void run(t, account, 'wipe', service) },
          ]);
        }, STEP_MS);
      },
    },
  ]);
}

async function run(t: T, account: Who, choice: DeleteChoice | null, service: AccountService): Promise<void> {
  setDeleteChoice(account.uid, choice);
  try {
    await service.deleteAccount();
    service.forgetPendingEmail?.();
    const body = choice === 'wipe' ? 'x149f.deletedWiped' : choice === 'keep' ? 'x149f.deletedKept' : 'x99e.deletedBody';
    showAlert(t('x99e.deletedTitle'), t(body));
  } catch {
    setDeleteChoice(null);
    showAlert(t('account.errTitle'), t('account.errGeneral'));
  }
}

/** The button and the 30-day dialog it leads to. */
export function DeleteAccountButton({ account, service = pageAccount() }: { account: Who; service?: AccountService }) {
  const { t } = useI18n();
  return (
    <>
      <AcctButton label={t('account.delete')} kind="danger" onPress={() => startDeleteAccount(t, account, service)} />
      <DaysDialog />
    </>
  );
}

function DaysDialog() {
  const next = useSyncExternalStore(subscribe, () => daysOpen, () => daysOpen);
  if (!next) return null;
  return <DaysDialogOpen onConfirm={() => { setDays(null); next(); }} onClose={() => setDays(null)} />;
}

function DaysDialogOpen({ onConfirm, onClose }: { onConfirm: () => void; onClose: () => void }) {
  const { t } = useI18n();
  const [ticked, setTicked] = useState(false);
  const title = t('x99e.days30Title');
  const understood = t('x99e.understood');
  const cancel = t('menu.cancel');
  return (
    <Modal visible transparent animationType="fade" onRequestClose={onClose}>
      <View style={{ flex: 1, backgroundColor: 'rgba(0,0,0,0.4)', alignItems: 'center', justifyContent: 'center', padding: 16 }}>
        <View role="dialog" aria-modal aria-label={title} style={{ width: '100%', maxWidth: 440, backgroundColor: '#FFFFFF', borderRadius: 18, padding: 20, gap: 14 }}>
          <View style={{ flexDirection: 'row', alignItems: 'center' }}>
            <Text role="heading" style={{ flex: 1, fontSize: 19, fontWeight: '800', color: INK }}>{title}</Text>
            <Pressable accessibilityRole="button" aria-label={cancel} {...hoverTip(cancel)} onPress={onClose} style={{ padding: 6 }}>
              <SheetIcon name="close" size={22} color={MUTED} />
            </Pressable>
          </View>
          <Text style={{ fontSize: 15, lineHeight: 21, color: INK }}>{t('x99e.days30Body')}</Text>
          <Pressable accessibilityRole="checkbox" aria-checked={ticked} aria-label={understood} {...hoverTip(understood)} onPress={() => setTicked(!ticked)}
            style={{ flexDirection: 'row', alignItems: 'center', gap: 10 }}>
            <View style={{ width: 24, height: 24, borderRadius: 6, borderWidth: 2, borderColor: ticked ? '#C62828' : '#8A93A0', backgroundColor: ticked ? '#C62828' : '#FFFFFF', alignItems: 'center', justifyContent: 'center' }}>
              {ticked ? <SheetIcon name="checkmark" size={18} color="#FFFFFF" /> : null}
            </View>
            <Text style={{ flex: 1, fontSize: 15, color: INK }}>{understood}</Text>
          </Pressable>
          <AcctButton label={t('x99e.confirm')} kind="danger" disabled={!ticked} onPress={onConfirm} />
        </View>
      </View>
    </Modal>
  );
}
