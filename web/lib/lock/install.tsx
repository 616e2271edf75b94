// Puts the lock screen into the root layout's lock slot, and gives the link
// handler the lock's clearing and its dialog for a new code.
import { useSyncExternalStore } from 'react';
import { setLockHooks } from '../account/lockReset';
import { useI18n } from '../i18n/react';
import { useStoreMaybe } from '../kit/storeMaybe';
import { registerHost, type HostProps } from '../router/hosts';
import { clearLock } from './lock';
import { LockCodeDialog } from './ui/LockCodeDialog';
import { LockScreen } from './ui/LockScreen';

let newCodeOpen = false;
const subs = new Set<() => void>();
function setNewCode(open: boolean): void {
  newCodeOpen = open;
  for (const fn of [...subs]) fn();
}
const subscribe = (fn: () => void) => {
  subs.add(fn);
  return () => void subs.delete(fn);
};

function NewCodeDialog() {
  const { t } = useI18n();
  const store = useStoreMaybe() as { notify?: (text: string, icon?: string, ms?: number) => void } | null;
  const open = useSyncExternalStore(subscribe, () => newCodeOpen, () => newCodeOpen);
  return (
    <LockCodeDialog
      mode={open ? 'on' : null}
      onClose={() => setNewCode(false)}
      onDone={() => {
        setNewCode(false);
        store?.notify?.(t('lock.setDone'), 'lock-closed-outline', 2500);
      }}
    />
  );
}

function LockSlot({ account, signedIn }: HostProps) {
  return (
    <>
      <LockScreen user={signedIn ? account : null} />
      {signedIn ? <NewCodeDialog /> : null}
    </>
  );
}

export function installLock(): void {
  registerHost('appLock', LockSlot);
  setLockHooks({ clearLock, openSetCode: () => setNewCode(true) });
}
