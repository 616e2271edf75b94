import { act, render } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { createAcctCore, deleteAcctCore, onAcctBundleRestored } from '../acct/cores';
import { parse } from '../migrate/parse';
import { ReadyRepairsHost } from '../migrate/ReadyRepairsHost';
import { runReadyRepairs, setReadyRepairs, READY_REPAIRS } from '../migrate/repairs';
import { RecordStore } from '../store/core';
import { initialState } from '../store/initial';
import { STATE_KEY, type KeyValueStore } from '../store/persist';
import { recurringMoves, setResumeFromNow } from '../store/recurring';
import { AppStoreProvider } from '../store/store';
import type { AppState, Task } from '../store/types';
import { UndoStack } from '../store/undo';
import { restore, setRestoreHooks } from '../trash';
import { list, state, task } from './fixture';
import { installOrganizer, ORGANIZER_READY_REPAIRS, rollNow, ROLL_EVERY_MS, viewOnlyListIds } from './install';

class Mem implements KeyValueStore {
  data = new Map<string, string>();
  async getItem(k: string) { return this.data.get(k) ?? null; }
  async setItem(k: string, v: string) { this.data.set(k, v); }
}

const daily9 = { rules: [{ kind: 'day' as const, times: ['09:00'] }], start: '2026-05-01' };
const repeating = (id: string, categoryId: string): Task => task(id, categoryId, { repeat: daily9 as never, due: '2026-05-01T09:00' });

function fakeStore(s: AppState, ready = true) {
  const calls: unknown[] = [];
  const store = {
    s,
    getState: () => store.s,
    isReady: () => ready,
    update: (fn: (x: AppState) => AppState, o?: unknown) => {
      calls.push(o);
      store.s = fn(store.s);
      return true;
    },
  };
  return { store, calls };
}

let stop: (() => void) | null = null;
afterEach(() => {
  stop?.();
  stop = null;
  setReadyRepairs(READY_REPAIRS);
  setRestoreHooks({});
  setResumeFromNow((t) => t);
  vi.useRealTimers();
});

describe('rolling repeating tasks forward', () => {
  it('moves an overdue repetition to now as a system change without undo, and skips view-only lists', () => {
    const s = state({
      categories: [list('mine'), list('seen', { shareId: 'sh' })],
      tasks: [repeating('t', 'mine'), repeating('v', 'seen')],
      shares: [{ id: 'sh', kind: 'list', rootId: 'seen', role: 'view' }],
    });
    const { store, calls } = fakeStore(s);
    expect(rollNow(store, new Date(2026, 4, 4, 10))).toBe(true);
    expect(calls).toEqual([{ system: true, undo: false }]);
    expect(store.s.tasks.find((t) => t.id === 't')!.due).toBe('2026-05-04T09:00');
    expect(store.s.tasks.find((t) => t.id === 'v')!.due).toBe('2026-05-01T09:00');
    expect(rollNow(store, new Date(2026, 4, 4, 10))).toBe(false);
  });

  it('does nothing before the store is ready', () => {
    const { store, calls } = fakeStore(state({ categories: [list('a')], tasks: [repeating('t', 'a')] }), false);
    expect(rollNow(store, new Date(2026, 4, 4, 10))).toBe(false);
    expect(calls).toEqual([]);
  });

  it('runs on its timer and when the page becomes active again', () => {
    vi.useFakeTimers();
    vi.setSystemTime(new Date(2026, 4, 4, 10));
    const { store, calls } = fakeStore(state({ categories: [list('a')], tasks: [repeating('t', 'a')] }));
    stop = installOrganizer(store);
    vi.advanceTimersByTime(ROLL_EVERY_MS - 1);
    expect(calls).toHaveLength(0);
    vi.advanceTimersByTime(1);
    expect(calls).toHaveLength(1);
    store.s = { ...store.s, tasks: [repeating('u', 'a')] };
    window.dispatchEvent(new Event('focus'));
    expect(calls).toHaveLength(2);
    stop();
    stop = null;
    store.s = { ...store.s, tasks: [repeating('w', 'a')] };
    vi.advanceTimersByTime(ROLL_EVERY_MS * 3);
    expect(calls).toHaveLength(2);
  });

  it.each([
    ['a view share of the list', { categories: [list('a', { shareId: 'v' })] }, true],
    ['a view share of its folder', { categories: [list('a')], groups: [{ id: 'g', name: '', listIds: ['a'], order: 0, shareId: 'v' }] }, true],
    ['a view share of the drawer', { categories: [list('a')], groups: [{ id: 'g', name: '', listIds: ['a'], order: 0 }], cabinets: [{ id: 'k', name: '', order: 0, groupIds: ['g'], shareId: 'v' }] }, true],
    ['an edit share', { categories: [list('a', { shareId: 'e' })] }, false],
  ])('a list under %s is view-only: %s', (_n, parts, want) => {
    const s = state({ ...(parts as Partial<AppState>), shares: [{ id: 'v', kind: 'list', rootId: 'x', role: 'view' }, { id: 'e', kind: 'list', rootId: 'y', role: 'edit' }] });
    expect(viewOnlyListIds(s).has('a')).toBe(want);
  });
});

describe('hooks the organizer installs', () => {
  it('restored repetitions resume from now when a task leaves a repeating list', () => {
    installOrganizer(fakeStore(initialState()).store)();
    const stash = { due: '2026-05-01T09:00', repeat: daily9 };
    const prev = state({ categories: [list('r', { recurring: true }), list('p')], tasks: [task('t', 'r', { ownAlerts98: stash as never })] });
    const next = { ...prev, tasks: [{ ...prev.tasks[0], categoryId: 'p' }] };
    const out = recurringMoves(prev, next, new Date(2026, 4, 4, 10)).state.tasks[0];
    // the next occurrence after now, not the stale due it left with
    expect(out.due).toBe('2026-05-05T09:00');
  });

  it('an accounting core comes back through the trash with its lists, and its files are announced', async () => {
    installOrganizer(fakeStore(initialState()).store)();
    const made = createAcctCore(initialState(), { mode: 'home', currency: 'ILS', country: 'IL', lang: 'en', now: new Date(2026, 5, 1) });
    const lists = made.state.categories.length;
    const gone = deleteAcctCore(made.state, made.coreId, { fileIds: ['f1'] });
    const seen: string[][] = [];
    const off = onAcctBundleRestored((ids) => seen.push(ids));
    const r = restore(gone, gone.trash[0].id);
    await new Promise((res) => setTimeout(res, 0));
    off();
    expect(r.state.categories).toHaveLength(lists);
    expect(r.state.trash).toEqual([]);
    expect(r.fileIds).toEqual(['f1']);
    expect(seen).toEqual([['f1']]);
  });
});

describe('the ready-time repairs together', () => {
  it('bring a business core its missing lists once, and a second run changes nothing', () => {
    const made = createAcctCore(initialState(), { mode: 'business', currency: 'ILS', country: 'IL', lang: 'en', now: new Date(2026, 5, 1) });
    const cut = (s: AppState, key: string): AppState => {
      const id = s.categories.find((l) => l.acctKey === key)!.id;
      return {
        ...s,
        categories: s.categories.filter((l) => l.id !== id),
        groups: s.groups.map((g) => ({ ...g, listIds: g.listIds.filter((x) => x !== id), lockedIds: (g.lockedIds ?? []).filter((x) => x !== id) })),
      };
    };
    const old: AppState = {
      ...cut(cut(made.state, 'bizdocs'), 'staff'),
      groups: [...cut(cut(made.state, 'bizdocs'), 'staff').groups, { id: 'm', name: 'My category Team', listIds: [], order: 9 }],
    };
    const once = runReadyRepairs(old, ORGANIZER_READY_REPAIRS);
    expect(once.categories.filter((l) => l.acctKey === 'bizdocs' || l.acctKey === 'staff')).toHaveLength(2);
    expect(once.groups.find((g) => g.id === 'm')).toMatchObject({ builtinKey: 'mine', suffix: 'Team' });
    expect(runReadyRepairs(once, ORGANIZER_READY_REPAIRS)).toBe(once);
  });
});

describe('load repairs of old finance lists in the store', () => {
  let store: RecordStore | null = null;
  afterEach(() => store?.dispose());

  it('moves old home finance entries, retires the old lists and records no undo step', async () => {
    installOrganizer(fakeStore(initialState()).store)();
    const saved = initialState();
    saved.categories.push(
      { id: 'h', defaultKey: 'homeFinance', icon: 'wallet', order: 1, onHome: false },
      { id: 'b', defaultKey: 'bizFinance', icon: 'wallet', order: 2, onHome: false },
    );
    saved.groups.push({ id: 'g', name: '', builtinKey: 'business', listIds: ['h', 'b'], order: 0 });
    saved.entries.push({ id: 'e', listId: 'h', kind: 'expense', type: 'food', amount: 3, note: '', date: '2026-01-01T00:00:00.000Z' });
    const mem = new Mem();
    mem.data.set(STATE_KEY, JSON.stringify(saved));
    const undo = new UndoStack();
    store = new RecordStore({ storage: mem, parse: (text) => parse(text, { backup: { putIfEmpty() {} } }), undo, readDelays: [] });
    render(<AppStoreProvider store={store}><ReadyRepairsHost /></AppStoreProvider>);
    await act(async () => { await store!.start(); });
    await act(async () => { await new Promise((r) => setTimeout(r, 0)); });
    const s = store.getState();
    expect(s.categories.map((c) => c.id).sort()).toEqual(['econ-h', 'inbox']);
    expect(s.categories.find((c) => c.id === 'econ-h')).toMatchObject({ defaultKey: 'econTrack', financeMode: 'business' });
    expect(s.entries).toEqual([expect.objectContaining({ id: 'e', listId: 'econ-h', cardId: 'main' })]);
    expect(s.groups.find((g) => g.id === 'g')!.listIds).toEqual(['econ-h']);
    expect(undo.count).toBe(0);
  });
});
