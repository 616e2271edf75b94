// Fills the root layout's host slots with the services built so far.
import { ResetSection } from './account/ui/ResetAll';
import { LockSettingsCard } from './lock/ui/LockSettingsCard';
import { registerSettingsRow } from './settings/slots';
import { EventReminderHost } from './calendar/eventHost';
import { ClockSyncLoader } from './clocks/ClockSyncLoader';
import { CountdownNotifierHost } from './clocks/ui/CountdownNotifierHost';
import { installSounds } from './sounds/install';
import { ReadyRepairsHost } from './migrate';
import { registerOrganizerHosts } from './organizer/ui/install';
import { registerHost } from './router/hosts';
import { installPlacePanes } from './places/install';
import { installAccount } from './account/install';
import { installLock } from './lock/install';
import { installSharing } from './shares/ui/install';
import { SyncedPrefsHost } from './syncedPrefs/host';
import { HierarchyWrapRunner } from './wrap';
import { AdoptListAlerts } from './reminders/ui/AdoptListAlerts';
import { AlertResponder } from './reminders/ui/AlertResponder';
import { TipsHost } from './tips/ui/TipsHost';
import { lazyHost } from './router/lazyHost';
import { installRecognition } from './acct/ocr/install';
import { installFiles } from './files/install';
import { installBookkeeping } from './acct/ui/install';
import { installCloudFolder } from './mirror/ui/install';

/** The clock data and the synced preferences, which travel together. */
function ClockDataSlot() {
  return (
    <>
      <ClockSyncLoader />
      <SyncedPrefsHost />
    </>
  );
}

export function registerPageHosts(): void {
  // The settings screen's rows that belong to the app lock and the reset of all data.
  registerSettingsRow('lock', 'appLock', LockSettingsCard);
  registerSettingsRow('reset', 'resetAll', ResetSection);
  installPlacePanes();
  installAccount();
  installLock();
  installSharing();
  registerHost('financeMigration', () => <ReadyRepairsHost />);
  registerHost('wrapMigration', () => <HierarchyWrapRunner />);
  registerHost('eventReminders', () => <EventReminderHost />);
  registerHost('clockData', ClockDataSlot);
  registerHost('countdownNotifier', CountdownNotifierHost);
  installSounds();
  registerHost('alertResponder', AlertResponder);
  registerHost('listAlertsAdopt', AdoptListAlerts);
  registerOrganizerHosts();
  registerHost('tips', TipsHost);
  registerHost('record', lazyHost(() => import('./speech/ui/RecordHost').then((m) => m.RecordHost)));
  installRecognition();
  installFiles();
  installBookkeeping();
  installCloudFolder();
}
