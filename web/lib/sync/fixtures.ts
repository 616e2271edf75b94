// Small records for sync tests and benchmarks.
import type { AppState, Task } from '../store/types';

export function task(id: string, text = id, extra: Partial<Task> = {}): Task {
  return {
    id,
    categoryId: 'inbox',
    text,
    important: false,
    done: false,
    createdAt: '2026-12-01T10:00:00.000Z',
    order: 0,
    ...extra,
  };
}

export function withTasks(s: AppState, tasks: Task[]): AppState {
  return { ...s, tasks: [...s.tasks, ...tasks] };
}
export function editTask(s: AppState, id: string, patch: Partial<Task>): AppState {
  return { ...s, tasks: s.tasks.map((t) => (t.id === id ? { ...t, ...patch } : t)) };
}
export function dropTask(s: AppState, id: string): AppState {
  return { ...s, tasks: s.tasks.filter((t) => t.id !== id) };
}
export function taskText(s: AppState, id: string): string | undefined {
  return s.tasks.find((t) => t.id === id)?.text;
}
