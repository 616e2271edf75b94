// Random local changes, changes from another device, undos and redos; after
// every action the document must equal the one rebuilt from scratch out of the
// changes still in force.
import { describe, expect, it } from 'vitest';
import { RecordStore } from './core';
import { initialState } from './initial';
import type { AppState, Task } from './types';
import { UNDO_MAX, UndoStack } from './undo';

function rng(seed: number) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

type Op =
  | { k: 'addTask'; id: string; text: string }
  | { k: 'editTask'; id: string; text: string }
  | { k: 'delTask'; id: string }
  | { k: 'addList'; id: string }
  | { k: 'renameList'; id: string; name: string }
  | { k: 'reverseLists' }
  | { k: 'setSetting'; key: string; value: string }
  | { k: 'delSetting'; key: string }
  // another device: its own tasks (appended), its journal entries, its settings key
  | { k: 'rAddTask'; id: string }
  | { k: 'rEditTask'; id: string; text: string }
  | { k: 'rJournal'; id: string; text: string }
  | { k: 'rDelJournal'; id: string }
  | { k: 'rSetting'; value: string };

const newTask = (id: string, text: string, order: number): Task => ({
  id, categoryId: 'inbox', text, important: false, done: false, createdAt: '2026-01-01T00:00:00.000Z', order,
});

function apply(s: AppState, op: Op): AppState {
  const localTasks = s.tasks.filter((t) => t.id.startsWith('l'));
  switch (op.k) {
    case 'addTask': {
      const order = localTasks.length ? Math.min(...localTasks.map((t) => t.order)) - 1 : 0;
      return { ...s, tasks: [newTask(op.id, op.text, order), ...s.tasks] };
    }
    case 'editTask':
    case 'rEditTask':
      return { ...s, tasks: s.tasks.map((t) => (t.id === op.id ? { ...t, text: op.text } : t)) };
    case 'delTask':
      return { ...s, tasks: s.tasks.filter((t) => t.id !== op.id) };
    case 'addList':
      return { ...s, categories: [{ id: op.id, icon: 'list', order: -s.categories.length, onHome: false }, ...s.categories] };
    case 'renameList':
      return { ...s, categories: s.categories.map((c) => (c.id === op.id ? { ...c, name: op.name } : c)) };
    case 'reverseLists':
      return { ...s, categories: [...s.categories].reverse() };
    case 'setSetting':
      return { ...s, settings: { ...s.settings, [op.key]: op.value } };
    case 'delSetting': {
      const settings = { ...s.settings } as Record<string, unknown>;
      delete settings[op.key];
      return { ...s, settings: settings as AppState['settings'] };
    }
    case 'rAddTask':
      return { ...s, tasks: [...s.tasks, newTask(op.id, 'remote', 1000)] };
    case 'rJournal':
      return s.journal.some((j) => j.id === op.id)
        ? { ...s, journal: s.journal.map((j) => (j.id === op.id ? { ...j, text: op.text } : j)) }
        : { ...s, journal: [...s.journal, { id: op.id, text: op.text }] };
    case 'rDelJournal':
      return { ...s, journal: s.journal.filter((j) => j.id !== op.id) };
    case 'rSetting':
      return { ...s, settings: { ...s.settings, calendarView: op.value } };
  }
}

const LOCAL_KEYS = ['name', 'background', 'gender', 'favStarColor'];

function run(seed: number, steps: number) {
  const r = rng(seed);
  const pick = <T,>(xs: readonly T[]): T => xs[Math.floor(r() * xs.length)];
  const undo = new UndoStack();
  const store = new RecordStore({ undo });
  let n = 0;
  // the model: local changes in force, how many of them can still be undone, the redo list, remote changes
  const inForce: Op[] = [];
  let undoable = 0;
  const redo: Op[] = [];
  const remote: Op[] = [];

  for (let i = 0; i < steps; i++) {
    const s = store.getState();
    const x = r();
    const local = s.tasks.filter((t) => t.id.startsWith('l'));
    const remoteTasks = s.tasks.filter((t) => t.id.startsWith('r'));
    if (x < 0.45) {
      const kinds: Op['k'][] = ['addTask', 'addTask', 'addList', 'renameList', 'reverseLists', 'setSetting', 'delSetting'];
      if (local.length) kinds.push('editTask', 'delTask', 'delTask');
      const k = pick(kinds);
      const op: Op =
        k === 'addTask' ? { k, id: 'l' + n++, text: 't' + n } :
        k === 'editTask' ? { k, id: pick(local).id, text: 'e' + n++ } :
        k === 'delTask' ? { k, id: pick(local).id } :
        k === 'addList' ? { k, id: 'L' + n++ } :
        k === 'renameList' ? { k, id: pick(s.categories).id, name: 'n' + n++ } :
        k === 'setSetting' ? { k, key: pick(LOCAL_KEYS), value: 'v' + n++ } :
        k === 'delSetting' ? { k, key: pick(LOCAL_KEYS) } :
        { k: 'reverseLists' };
      const changed = store.update((st) => apply(st, op));
      if (changed) {
        inForce.push(op);
        undoable = Math.min(undoable + 1, UNDO_MAX);
        redo.length = 0;
      }
    } else if (x < 0.65) {
      const kinds: Op['k'][] = ['rAddTask', 'rJournal', 'rSetting'];
      if (remoteTasks.length) kinds.push('rEditTask');
      if (s.journal.length) kinds.push('rDelJournal');
      const k = pick(kinds);
      const op: Op =
        k === 'rAddTask' ? { k, id: 'r' + n++ } :
        k === 'rEditTask' ? { k, id: pick(remoteTasks).id, text: 'x' + n++ } :
        k === 'rJournal' ? { k, id: 'j' + Math.floor(r() * 5), text: 'j' + n++ } :
        k === 'rDelJournal' ? { k, id: pick(s.journal).id } :
        { k: 'rSetting', value: 'c' + n++ };
      store.update((st) => apply(st, op), { remote: true });
      remote.push(op);
    } else if (x < 0.85) {
      const did = undo.undo(store.update);
      expect(did).toBe(undoable > 0);
      if (did) {
        redo.push(inForce.pop()!);
        undoable--;
      }
    } else {
      const did = undo.redo(store.update);
      expect(did).toBe(redo.length > 0);
      if (did) {
        inForce.push(redo.pop()!);
        undoable++;
      }
    }
    const rebuilt = remote.reduce(apply, inForce.reduce(apply, initialState()));
    expect(store.getState(), `seed ${seed}, step ${i}`).toEqual(rebuilt);
    expect([undo.count, undo.redoCount]).toEqual([undoable, redo.length]);
  }
  store.dispose();
}

describe('undo and redo under random changes', () => {
  it.each(Array.from({ length: 40 }, (_, i) => i + 1))('seed %i keeps the document equal to the rebuilt one', (seed) => {
    run(seed, 250);
  });
});
