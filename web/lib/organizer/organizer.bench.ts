// Figures for the common operations on a document of 10,000 tasks.
// Run: npx vitest bench --run lib/organizer/organizer.bench.ts
import { bench, describe } from 'vitest';
import { initialState } from '../store/initial';
import type { AppState, Category, Group, Task } from '../store/types';
import { moveToGroup } from './hierarchy';
import { addTask, rollRepeats, toggleDone } from './tasks';
import { duplicateListAs } from './lists';

function bigState(): AppState {
  const s = initialState();
  const lists: Category[] = [];
  const groups: Group[] = [];
  const tasks: Task[] = [];
  for (let g = 0; g < 25; g++) groups.push({ id: 'g' + g, name: '', builtinKey: 'mine', listIds: [], order: g });
  for (let l = 0; l < 200; l++) {
    lists.push({ id: 'l' + l, icon: 'list', onHome: false, order: l });
    groups[l % 25].listIds.push('l' + l);
  }
  for (let t = 0; t < 10_000; t++) {
    const task: Task = { id: 't' + t, categoryId: 'l' + (t % 200), text: 'task ' + t, important: false, done: t % 3 === 0, createdAt: '2026-01-01T00:00:00.000Z', order: t };
    if (t % 10 === 0) {
      task.repeat = { start: '2026-01-01', rules: [{ kind: 'week', days: [1, 4], times: ['09:00'] }] } as never;
      task.due = '2026-01-01T09:00';
      task.done = false;
    }
    tasks.push(task);
  }
  return { ...s, categories: [...s.categories, ...lists], groups, tasks };
}

const s = bigState();
let i = 0;

describe('organizer operations on 10,000 tasks', () => {
  bench('add a task', () => {
    addTask(s, 'l' + (i++ % 200), 'a new task');
  });
  bench('move a list to another folder', () => {
    moveToGroup(s, 'l' + (i % 200), 'g' + (i++ % 25));
  });
  bench('complete a repeating task', () => {
    toggleDone(s, 't' + (i++ % 1000) * 10);
  });
  bench('toggle a plain task', () => {
    toggleDone(s, 't' + ((i++ % 1000) * 10 + 1));
  });
  bench('copy a list of 50 tasks', () => {
    duplicateListAs(s, 'l' + (i++ % 200), 'copy');
  });
  bench('roll every repetition forward', () => {
    rollRepeats(s, new Date(2026, 11, 26, 10));
  }, { iterations: 3, time: 0 });
});
