// Figures for a large document: 10,000 tasks in 300 lists. Run with
//   npx vitest bench --run bench/store.bench.ts
// It prints the document size and the time of one update and of one save.
import { bench, describe } from 'vitest';
import { RecordStore } from '../lib/store/core';
import { initialState } from '../lib/store/initial';
import { STATE_KEY, createPersister, type KeyValueStore } from '../lib/store/persist';
import type { AppState } from '../lib/store/types';
import { UndoStack } from '../lib/store/undo';

function bigState(): AppState {
  const s = initialState();
  const iso = '2026-12-01T10:00:00.000Z';
  for (let g = 0; g < 30; g++) s.groups.push({ id: 'g' + g, name: 'Folder ' + g, builtinKey: 'mine', suffix: 'F' + g, listIds: [], order: g, usedAt: iso });
  for (let l = 0; l < 300; l++) {
    s.categories.push({ id: 'list' + l, name: 'List number ' + l, icon: 'list', order: -l, onHome: l < 10, usedAt: iso });
    s.groups[l % 30].listIds.push('list' + l);
  }
  for (let t = 0; t < 10_000; t++) {
    s.tasks.push({
      id: 'mhx' + t.toString(36).padStart(6, '0'),
      categoryId: 'list' + (t % 300),
      text: 'Call the supplier about order ' + t + ' and confirm the delivery date with the warehouse',
      important: t % 7 === 0,
      done: t % 5 === 0,
      createdAt: iso,
      order: -t,
      ...(t % 4 === 0 ? { due: '2026-12-30T09:00', alertKeys: ['0'] } : {}),
    });
  }
  return s;
}

class MemStorage implements KeyValueStore {
  data = new Map<string, string>();
  getItem(k: string) { return this.data.get(k) ?? null; }
  setItem(k: string, v: string) { this.data.set(k, v); }
}

const state = bigState();
const text = JSON.stringify(state);
const bytes = new TextEncoder().encode(text).length;

const undo = new UndoStack();
const store = new RecordStore({ undo });
store.update(() => state, { system: true, undo: false });
let n = 0;
const editOne = () => {
  const i = n++ % 10_000;
  store.update((s) => {
    const tasks = s.tasks.slice();
    tasks[i] = { ...tasks[i], text: 'edited ' + n };
    return { ...s, tasks };
  });
};

const storage = new MemStorage();
const persister = createPersister(storage, { delay: 1e9 });

async function measure(label: string, fn: () => unknown, runs: number): Promise<number> {
  for (let i = 0; i < 5; i++) await fn();
  const times: number[] = [];
  for (let i = 0; i < runs; i++) {
    const t0 = performance.now();
    await fn();
    times.push(performance.now() - t0);
  }
  times.sort((a, b) => a - b);
  const mean = times.reduce((a, b) => a + b, 0) / runs;
  const median = times[Math.floor(runs / 2)];
  console.log(`${label}: mean ${mean.toFixed(3)} ms, median ${median.toFixed(3)} ms`);
  return mean;
}

console.log(`document: ${state.tasks.length} tasks in ${state.categories.length - 1} lists, ${(bytes / 1024 / 1024).toFixed(2)} MiB as JSON (${bytes} bytes)`);
await measure('one update (guarded, with undo step)', editOne, 200);
await measure('one save (serialise and write)', () => {
  persister.schedule(store.getState());
  return persister.flush();
}, 50);
await measure('serialise alone', () => JSON.stringify(store.getState()), 50);

describe('store with 10,000 tasks in 300 lists', () => {
  bench('update one task', editOne);
  bench('save the document', async () => {
    persister.schedule(store.getState());
    await persister.flush();
    if (!storage.data.get(STATE_KEY)) throw new Error('not saved');
  });
});
