// Puts the account into the page: the one account value fed by the service,
// and the hosts the root layout mounts for it.
import { InstantFilesHost } from '../files/InstantFilesHost';
import { addShellHook, registerHost, type HostProps } from '../router/hosts';
import { useAccount } from '../router/account';
import { CloudSyncProvider } from '../syncProvider/CloudSyncProvider';
import { AppUpdatePrompt } from '../update/AppUpdatePrompt';
import { OtaUpdatePrompt } from '../update/OtaUpdatePrompt';
import { DeviceCheckHost } from './hosts';
import { pageAccount } from './service';
import { bindAccountSource } from './source';
import { AccountRestoredPopup } from './ui/AccountRestoredPopup';
import { DeepLinkHandler } from './ui/DeepLinkHandler';
import { GateScreen } from './ui/GateScreen';
import { WelcomeNameDialog } from './ui/WelcomeNameDialog';
import { markWelcomeSeen } from './ui/WelcomeIntro';

function InstantFilesSlot() {
  const account = useAccount();
  return <InstantFilesHost uid={account === undefined ? undefined : (account?.uid ?? null)} />;
}

function GateSlot({ loading }: HostProps) {
  return <GateScreen loading={!!loading} />;
}

let bound: (() => void) | null = null;

/** Browser checks that set the account by hand stop the service from setting it. */
export function stopAccountSource(): void {
  bound?.();
  bound = () => {};
}

export function installAccount(): void {
  if (!bound) {
    bound = bindAccountSource(pageAccount());
    // Someone who got in has met the program; the introduction is not shown again.
    addShellHook('signedIn', markWelcomeSeen);
  }
  registerHost('accountGate', GateSlot);
  registerHost('firstRunName', WelcomeNameDialog);
  registerHost('deviceCheck', () => <DeviceCheckHost />);
  registerHost('restoredNotice', () => <AccountRestoredPopup />);
  registerHost('appUpdatePrompt', () => <AppUpdatePrompt />);
  registerHost('bundleConfirm', () => <OtaUpdatePrompt />);
  registerHost('linkHandler', () => <DeepLinkHandler />);
  registerHost('syncProvider', () => <CloudSyncProvider />);
  registerHost('instantFiles', InstantFilesSlot);
}
