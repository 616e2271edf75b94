// Page entry. Order matters: the text size and the style-sheet patch come
// first, so every style sheet of the program passes through it; then the
// early read of the stored document; then the start tasks (reminders); then
// the router with the root layout.
import './lib/ui/textSizeSetup';
// The stored document is read while the rest of the script is evaluated.
import './lib/store/earlyRead';
import { runStartTasks } from './lib/startTasks';
import './lib/reminders/desktopStart';
import { createRoot } from 'react-dom/client';
import { AppRouter } from './lib/router/appRoutes';
import { flushState } from './lib/store/persist';
import { installTextsAndMigrations } from './lib/migrate';
import { getPageStore } from './lib/store/store';
import { registerPageHosts } from './lib/pageHosts';
import { installAlerts } from './lib/alerts/install';
import { installKitHosts } from './lib/kit/install';
import { installZoomAndHistory } from './lib/history/install';
import { installOrganizer } from './lib/organizer/install';
import { installAcct } from './lib/acct/install';
import { installRecurringLists } from './lib/reminders/recurringLists';
import { installReminderEditors } from './lib/reminders/ui/install';
import { installSync } from './lib/sync/install';
import { installClockDocHooks } from './lib/clocks/sync';
import { installShareRules } from './lib/shares/install';

// Start-up marks, read by the host benchmark.
performance.mark('tallora-modules-evaluated');

// The texts and the loader must be in place before the store reads the document.
installTextsAndMigrations();
// Then the organizer's hooks: repetition resume, trash restore of accounting
// cores, the ready-time repairs and the repeat roll-forward timer.
installOrganizer(getPageStore());
// Archive view and recurring-list moves in the store's slots.
installRecurringLists();
// The task screens open the reminder editors through it.
installReminderEditors();
// Bookkeeping's structure guard, before the store takes local changes.
installAcct();
// Sync's hooks: the store's forget request and the clock data's merge rules.
installSync();
installClockDocHooks();
// Share roles: view-only and wrapper tests for the organizer and the store.
installShareRules();
// The in-page alert service answers every alert before any screen draws.
installAlerts();
// Hover tips over every screen.
installKitHosts();
// App zoom keys, the navigation history recorder and its sign-out clear.
installZoomAndHistory();
runStartTasks();
// The services the root layout keeps mounted over every screen.
registerPageHosts();

// The host asks the page to save before it closes the window, when unload
// events may no longer arrive.
(window as unknown as { __tlFlushState?: typeof flushState }).__tlFlushState = flushState;

performance.mark('tallora-installed');
createRoot(document.getElementById('root')!).render(<AppRouter />);
