// Opening the reminder editors for a stored task: what a task card, the new-task
// popup or the calendar calls. Saving goes through the page's record store.
import { byId } from '../organizer/common';
import { setDue, setListRepeat, setRepeat, toAlertTask } from '../organizer/tasks';
import { getPageStore } from '../store/store';
import type { AppState, Task } from '../store/types';
import { openRepeat, openWhen, type RepeatPlan, type WhenSaved } from './editorRequests';
import type { Repetition } from './repeat';
import type { DueStamp } from './stamps';

export const UNROUTINE_DELAY_MS = 450;

type Update = (fn: (s: AppState) => AppState, options?: { undo?: boolean; system?: boolean }) => unknown;

const firstLine = (text: unknown) => {
  const s = typeof text === 'string' ? text : '';
  const i = s.indexOf('\n');
  return (i < 0 ? s : s.slice(0, i)).trim();
};

const keysOf = (t: Task): string[] | undefined =>
  Array.isArray(t.alertKeys) ? [...t.alertKeys] : typeof t.alertKeys === 'string' ? t.alertKeys.split(',').filter(Boolean) : undefined;

const customOf = (t: Task): DueStamp[] => (Array.isArray(t.alertCustom) ? t.alertCustom.filter((c): c is string => typeof c === 'string') : []);

function saveWhen(update: Update, id: string, due: DueStamp, saved: WhenSaved): void {
  update((s) => setDue(s, id, due, { keys: saved.keys, custom: saved.custom }, saved.repeat ? { repeat: saved.repeat } : undefined));
}

/** Opens the repetition editor of a repeating task; it can turn the task back into a one-time reminder. */
export function openTaskRepeat(task: Task, update: Update, delayMs = 0): void {
  const id = task.id;
  openRepeat(
    {
      title: firstLine(task.text),
      current: task.repeat as unknown as Repetition | undefined,
      list: !!task.listAnchor,
      onSave: (plan: RepeatPlan) => update((s) => setRepeat(s, id, plan)),
      onUnroutine: task.listAnchor
        ? undefined
        : () =>
            openWhen(
              {
                title: firstLine(task.text),
                due: task.due,
                allowRoutine: false,
                onSave: (due, saved) => update((s) => toAlertTask(s, id, due, { keys: saved.keys, custom: saved.custom })),
              },
              UNROUTINE_DELAY_MS,
            ),
    },
    delayMs,
  );
}

/** Opens the right reminder editor for a task: the repetition editor when it repeats, else "When?". */
export function openEditorsForTask(task: Task, update: Update, options: { delayMs?: number; editKeys?: boolean } = {}): void {
  const taskId = task.id;
  if (task.repeat && !task.done) {
    openTaskRepeat(task, update, options.delayMs ?? 0);
    return;
  }
  openWhen(
    {
      title: firstLine(task.text),
      due: task.due && !task.done ? task.due : undefined,
      keys: keysOf(task),
      custom: customOf(task),
      editKeys: options.editKeys,
      canRemove: !!task.due,
      onSave: (due, saved) => saveWhen(update, taskId, due, saved),
      onRemove: () => update((s) => setDue(s, taskId, null)),
    },
    options.delayMs ?? 0,
  );
}

/** The same for a task of the page's store, by id; false when there is no such task. */
export function openTaskWhen(taskId: string, options: { delayMs?: number; editKeys?: boolean } = {}): boolean {
  const store = getPageStore();
  const task = byId(store.getState().tasks, taskId);
  if (!task) return false;
  openEditorsForTask(task, (fn, o) => store.update(fn, o), options);
  return true;
}

/** Opens the repetition editor of a recurring list's anchor, saved as the list's repetition. */
export function openListRepeat(listId: string, text: string, current: Repetition | undefined, delayMs = 0): void {
  const store = getPageStore();
  openRepeat(
    { title: text, current, list: true, onSave: (plan) => store.update((s) => setListRepeat(s, listId, text, plan)) },
    delayMs,
  );
}
