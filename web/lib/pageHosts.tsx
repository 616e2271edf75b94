// Fills the root layout's host slots with the services built so far.
import { EventReminderHost } from './calendar/eventHost';
import { ClockSyncLoader } from './clocks/ClockSyncLoader';
import { CountdownNotifierHost } from './clocks/ui/CountdownNotifierHost';
import { installSounds } from './sounds/install';
import { ReadyRepairsHost } from './migrate';
import { registerOrganizerHosts } from './organizer/ui/install';
import { registerHost } from './router/hosts';
import { installPlacePanes } from './places/install';
import { installAccount } from './account/install';
import { installSharing } from './shares/ui/install';
import { SyncedPrefsHost } from './syncedPrefs/host';
import { HierarchyWrapRunner } from './wrap';
import { AdoptListAlerts } from './reminders/ui/AdoptListAlerts';
import { AlertResponder } from './reminders/ui/AlertResponder';
import { TipsHost } from './tips/ui/TipsHost';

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
  installPlacePanes();
  installAccount();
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
}
