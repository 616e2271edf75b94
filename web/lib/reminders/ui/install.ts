// Lets the task screens open the reminder editors. Call once at page start.
// Task screens that call openTaskWhen themselves need nothing here; older ones
// take an opener, which is filled in when they offer the hook.
import * as taskWhen from '../../organizer/ui/tasks/taskWhen';
import type { AppState, Task } from '../../store/types';
import { openEditorsForTask } from '../taskEditors';

type Opener = (task: Task, state: AppState, update: (fn: (s: AppState) => AppState) => void) => boolean;

export function installReminderEditors(): void {
  const setOpener = (taskWhen as unknown as { setTaskWhenOpener?: (fn: Opener | null) => void }).setTaskWhenOpener;
  setOpener?.((task, _state, update) => {
    openEditorsForTask(task, update);
    return true;
  });
}
