// Puts the lock screen into the root layout's lock slot.
import { registerHost, type HostProps } from '../router/hosts';
import { LockScreen } from './ui/LockScreen';

function LockSlot({ account, signedIn }: HostProps) {
  return <LockScreen user={signedIn ? account : null} />;
}

export function installLock(): void {
  registerHost('appLock', LockSlot);
}
