// Page entry. Order matters: the text size and the style-sheet patch come
// first, so every style sheet of the program passes through it; then the
// start tasks (reminders); then the router with the root layout.
import './lib/ui/textSizeSetup';
import { runStartTasks } from './lib/startTasks';
import { installTextsAndMigrations } from './lib/migrate/install';
import { createRoot } from 'react-dom/client';
import { AppRouter } from './lib/router/appRoutes';
import { flushState } from './lib/store/persist';

installTextsAndMigrations();
runStartTasks();

// The host asks the page to save before it closes the window, when unload
// events may no longer arrive.
(window as unknown as { __tlFlushState?: typeof flushState }).__tlFlushState = flushState;

createRoot(document.getElementById('root')!).render(<AppRouter />);
