// Opening a task's reminder or repetition editor from the task screens.
import { openTaskWhen as openReminderEditor } from '../../../reminders/taskEditors';
import type { Task } from '../../../store/types';

/** The repetition editor for a repeating task, else "When?"; false when the task is gone. */
export function openTaskWhen(task: Pick<Task, 'id'>, delay = 0): boolean {
  return openReminderEditor(task.id, { delayMs: delay, editKeys: false });
}
