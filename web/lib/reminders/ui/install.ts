// Lets the task screens open the reminder editors. Call once at page start.
import { setTaskWhenOpener } from '../../organizer/ui/tasks/taskWhen';
import { openEditorsForTask } from '../taskEditors';

export function installReminderEditors(): void {
  setTaskWhenOpener((task, _state, update) => {
    openEditorsForTask(task, update);
    return true;
  });
}
