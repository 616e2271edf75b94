// Opening a task's reminder or repetition editor. The reminder screens fill
// the opener in; until then the row reports that reminders cannot be set here.
import type { AppState, Task } from '../../../store/types';

export type TaskWhenOpener = (task: Task, state: AppState, update: (fn: (s: AppState) => AppState) => void) => boolean;

let opener: TaskWhenOpener | null = null;
export function setTaskWhenOpener(fn: TaskWhenOpener | null): void {
  opener = fn;
}
export const hasTaskWhenOpener = () => !!opener;

export function openTaskWhen(task: Task, state: AppState, update: (fn: (s: AppState) => AppState) => void, delay = 0): boolean {
  const fn = opener;
  if (!fn) return false;
  if (delay) setTimeout(() => fn(task, state, update), delay);
  else fn(task, state, update);
  return true;
}
