// Small state documents for tests and benchmarks.
import { initialState } from '../store/initial';
import type { AppState, Category, Group, SmartCard, Task } from '../store/types';

let seq = 0;
export const seqId = (p = 'id') => `${p}${++seq}`;

export function list(id: string, extra: Partial<Category> = {}): Category {
  return { id, icon: 'list', onHome: false, order: 0, ...extra };
}

export function group(id: string, listIds: string[], extra: Partial<Group> = {}): Group {
  return { id, name: '', builtinKey: 'mine', listIds, order: 0, ...extra };
}

export function card(id: string, categoryId: string, extra: Partial<SmartCard> = {}): SmartCard {
  return { id, categoryId, name: id, order: 0, createdAt: '2026-01-01T00:00:00.000Z', ...extra };
}

export function task(id: string, categoryId: string, extra: Partial<Task> = {}): Task {
  return { id, categoryId, text: id, important: false, done: false, createdAt: '2026-01-01T00:00:00.000Z', order: 0, ...extra };
}

export function state(parts: Partial<AppState> = {}): AppState {
  const s = initialState();
  return { ...s, ...parts, categories: [...s.categories, ...(parts.categories ?? [])], settings: { ...s.settings, ...(parts.settings ?? {}) } };
}
