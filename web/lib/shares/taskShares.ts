// A single task travels in a share of its own through a hidden wrapper list:
// the share's root is the wrapper, the task points at it with "shareCat" and
// keeps its place in my lists.
import { cutText } from '../organizer/common';
import type { AppState, Category, ShareRecord, Task } from '../store/types';
import { listShareId } from '../sync/docs';
import { isTaskWrapper, shareById } from './records';

const WRAP_NAME_CHARS = 80;

const text = (v: unknown): string => (typeof v === 'string' ? v : '');

/** Adds the hidden wrapper list of a task and points the task at it. */
export function wrapTaskForShare(state: AppState, taskId: string, wrapperId: string, name: string): AppState {
  const task = state.tasks.find((t) => t.id === taskId);
  if (!task || !wrapperId || text(task.shareCat)) return state;
  const top = state.categories.reduce((m, c) => (typeof c.order === 'number' && c.order > m ? c.order : m), -Infinity);
  const wrapper = {
    id: wrapperId,
    name: cutText(String(name ?? ''), WRAP_NAME_CHARS),
    icon: 'checkbox-outline',
    onHome: false,
    hidden: true,
    taskShare: taskId,
    order: (Number.isFinite(top) ? top : 0) + 1,
  } as Category;
  const categories = state.categories.some((c) => c.id === wrapperId) ? state.categories : [...state.categories, wrapper];
  return { ...state, categories, tasks: state.tasks.map((t) => (t.id === taskId ? { ...t, shareCat: wrapperId } : t)) };
}

/** Removes a task wrapper and the tasks' links to it; an ordinary list of that id stays. */
export function unwrapTask(state: AppState, wrapperId: string): AppState {
  const categories = state.categories.filter((c) => !(c.id === wrapperId && isTaskWrapper(c)));
  let touched = categories.length !== state.categories.length;
  const tasks = state.tasks.map((t) => {
    if (t.shareCat !== wrapperId) return t;
    touched = true;
    const { shareCat: _gone, ...rest } = t;
    return rest as Task;
  });
  return touched ? { ...state, categories, tasks } : state;
}

/** Tasks shared by themselves through a wrapper of a share I hold, newest first. */
export function sharedTasks(state: AppState): Task[] {
  return state.tasks
    .filter((t) => {
      const w = text(t.shareCat);
      if (!w) return false;
      const l = state.categories.find((c) => c.id === w);
      return !!l && isTaskWrapper(l) && !!shareById(state, listShareId(state, w));
    })
    .sort((a, b) => text(b.createdAt).localeCompare(text(a.createdAt)));
}

/** The share a task is in: its own wrapper's, else its list's. */
export function taskShareId(state: AppState, task: Task): string | undefined {
  const w = text(task.shareCat);
  return listShareId(state, w || task.categoryId);
}

/** The share a task travels in by itself (through its own wrapper), if any. */
export function ownTaskShare(state: AppState, taskId: string): ShareRecord | undefined {
  const task = state.tasks.find((t) => t.id === taskId);
  const w = text(task?.shareCat);
  if (!w) return undefined;
  const l = state.categories.find((c) => c.id === w);
  if (!l || !isTaskWrapper(l)) return undefined;
  return shareById(state, listShareId(state, w));
}
