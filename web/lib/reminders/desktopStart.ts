// Until the root layout mounts the desktop reminder host, the page entry
// starts it as a start task on the page's one store.
import { addStartTask } from '../startTasks';
import { getPageStore } from '../store/store';
import { startDesktopAlerts } from './desktopHost';

addStartTask(() => {
  startDesktopAlerts(getPageStore());
});
