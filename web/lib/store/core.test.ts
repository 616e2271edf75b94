import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { RecordStore, guardDecision, type UpdateOptions } from './core';
import { initialState } from './initial';
import { REC_KEY, STATE_KEY, type KeyValueStore } from './persist';
import { parseCurrent } from './parse';
import { installStorePlugins, resetStorePlugins, type AlertRequest, type ShareSnapshots } from './plugins';
import type { AppState, Category, Task } from './types';
import { UndoStack } from './undo';

class MemStorage implements KeyValueStore {
  data = new Map<string, string>();
  fail = false;
  writes = 0;
  async getItem(k: string) { return this.data.get(k) ?? null; }
  async setItem(k: string, v: string) {
    if (this.fail) throw new Error('full');
    this.writes++;
    this.data.set(k, v);
  }
}

const list = (id: string, extra: Partial<Category> = {}): Category => ({ id, name: id, icon: 'list', order: 0, onHome: false, ...extra });
const task = (id: string, categoryId: string, extra: Partial<Task> = {}): Task => ({
  id, categoryId, text: id, important: false, done: false, createdAt: '2026-01-01T00:00:00.000Z', order: 0, ...extra,
});

// Share snapshots as the sharing rules would make them: shared roots present, children of
// shared folders, and records of view-only shares.
const snapshots: ShareSnapshots = {
  structure: (s) => ({
    gone: (s.shares ?? []).filter((sh) => !s.categories.some((c) => c.id === sh.rootId) && !s.groups.some((g) => g.id === sh.rootId)).map((sh) => sh.id),
    lists: s.groups.filter((g) => g.shareId).map((g) => [g.id, [...g.listIds].sort()]),
  }),
  viewOnly: (s) => {
    const view = new Set((s.shares ?? []).filter((sh) => sh.role === 'view').map((sh) => sh.id));
    return s.categories.filter((c) => c.shareId && view.has(c.shareId)).map(({ usedAt: _u, shared: _s, ...rest }) => rest);
  },
};

function sharedState(): AppState {
  const s = initialState();
  s.shares = [
    { id: 'sh-edit', kind: 'list', rootId: 'E', role: 'edit' },
    { id: 'sh-view', kind: 'list', rootId: 'V', role: 'view' },
    { id: 'sh-folder', kind: 'group', rootId: 'G', role: 'edit' },
  ];
  s.categories.push(list('E', { shareId: 'sh-edit' }), list('V', { shareId: 'sh-view' }), list('own'));
  s.groups.push({ id: 'G', name: 'G', listIds: ['E'], order: 0, shareId: 'sh-folder' });
  return s;
}
const without = (id: string) => (s: AppState): AppState => ({ ...s, categories: s.categories.filter((c) => c.id !== id) });
const renamed = (id: string, name: string) => (s: AppState): AppState => ({ ...s, categories: s.categories.map((c) => (c.id === id ? { ...c, name } : c)) });

describe('guard decisions', () => {
  afterEach(() => resetStorePlugins());
  type Row = [string, (s: AppState) => AppState, UpdateOptions, string | null, string];
  const rows: Row[] = [
    ['a remote delete of a shared list', without('E'), { remote: true }, null, 'ok'],
    ['deleting a list of an edit share', without('E'), {}, null, 'share.ownerOnlyDeleteShort'],
    ['a system delete of a shared list', without('E'), { system: true }, null, 'share.ownerOnlyDeleteShort'],
    ['moving a list out of a shared folder', (s) => ({ ...s, groups: s.groups.map((g) => ({ ...g, listIds: [] })) }), {}, null, 'share.ownerOnlyMove'],
    ['renaming a view-only list', renamed('V', 'new'), {}, null, 'share.viewOnlyBlocked'],
    ['stamping use of a view-only list', (s) => ({ ...s, categories: s.categories.map((c) => (c.id === 'V' ? { ...c, usedAt: 'now' } : c)) }), {}, null, 'ok'],
    ['renaming an own list', renamed('own', 'new'), {}, null, 'ok'],
    ['renaming a list of an edit share', renamed('E', 'new'), {}, null, 'ok'],
    ['an accounting refusal', renamed('own', 'x'), {}, 'fixed', 'accounting'],
    ['an accounting refusal does not bind the program', renamed('own', 'x'), { system: true }, 'fixed', 'ok'],
  ];
  it.each(rows)('%s', (_n, change, opts, acct, want) => {
    installStorePlugins({ shareSnapshots: snapshots, accountingGuard: acct ? () => acct : null });
    const prev = sharedState();
    const d = guardDecision(prev, change(prev), opts);
    expect(d.ok ? 'ok' : d.by === 'share' ? d.key : d.by).toBe(want);
  });
  it('accepts everything when the user owns every share', () => {
    installStorePlugins({ shareSnapshots: snapshots });
    const prev = sharedState();
    prev.shares = prev.shares!.map((s) => ({ ...s, role: 'owner' as const }));
    expect(guardDecision(prev, without('E')(prev)).ok).toBe(true);
  });
});

describe('the record store', () => {
  let storage: MemStorage;
  let undo: UndoStack;
  let alerts: AlertRequest[];
  let store: RecordStore;
  beforeEach(async () => {
    vi.useFakeTimers();
    storage = new MemStorage();
    undo = new UndoStack();
    alerts = [];
    installStorePlugins({ showAlert: (a) => alerts.push(a), shareSnapshots: snapshots });
  });
  afterEach(() => {
    store?.dispose();
    resetStorePlugins();
    vi.useRealTimers();
  });
  const open = async (init?: AppState) => {
    if (init) storage.data.set(STATE_KEY, JSON.stringify(init));
    store = new RecordStore({ storage, parse: parseCurrent, undo, readDelays: [] });
    await store.start();
    return store;
  };

  it('a change that returns the same document records no step and saves nothing', async () => {
    await open();
    expect(store.update((s) => s)).toBe(false);
    await vi.advanceTimersByTimeAsync(1000);
    expect(undo.count).toBe(0);
    expect(storage.writes).toBe(0);
  });

  it.each([
    ['a local change', {}, 1],
    ['a system change', { system: true }, 1],
    ['a system change without undo', { system: true, undo: false }, 0],
    ['a remote change', { remote: true }, 0],
  ] as const)('%s is saved 150 ms later and records %i undo steps', async (_n, opts, steps) => {
    await open();
    store.update(renamed('inbox', 'Groceries'), opts);
    expect(undo.count).toBe(steps);
    await vi.advanceTimersByTimeAsync(149);
    expect(storage.writes).toBe(0);
    await vi.advanceTimersByTimeAsync(1);
    expect(JSON.parse(storage.data.get(STATE_KEY)!).categories[0].name).toBe('Groceries');
  });

  it('two refused deletes within 1.5 s show the notice once', async () => {
    await open(sharedState());
    expect(store.update(without('E'))).toBe(false);
    await vi.advanceTimersByTimeAsync(0);
    expect(store.getSnapshot().notice).toEqual({ text: 'Only the person who shared it can delete it', icon: 'people-outline' });
    await vi.advanceTimersByTimeAsync(1000);
    expect(store.update(without('E'))).toBe(false);
    await vi.advanceTimersByTimeAsync(0);
    // the first notice is still up and its time was not restarted
    await vi.advanceTimersByTimeAsync(2500);
    expect(store.getSnapshot().notice).toBeNull();
    expect(store.getState().categories.some((c) => c.id === 'E')).toBe(true);
    expect(undo.count).toBe(0);
  });

  it('an accounting refusal shows its notice on the next tick with the lock icon for 3 s', async () => {
    installStorePlugins({ accountingGuard: () => 'core' });
    await open();
    store.update(renamed('inbox', 'x'));
    expect(store.getSnapshot().notice).toBeNull();
    await vi.advanceTimersByTimeAsync(0);
    expect(store.getSnapshot().notice?.icon).toBe('lock-closed-outline');
    await vi.advanceTimersByTimeAsync(3000);
    expect(store.getSnapshot().notice).toBeNull();
  });

  it('a task moved into a repeating list and back gets its own reminders back', async () => {
    const s = initialState();
    s.categories.push(list('R', { recurring: true }), list('P'));
    s.tasks.push(task('t', 'P', { due: '2099-01-01T09:00', alertKeys: ['0'], alertAck: 'x', dueBy: 'u1' }));
    await open(s);
    const move = (to: string) => (st: AppState) => ({ ...st, tasks: st.tasks.map((t) => ({ ...t, categoryId: to })) });
    store.update(move('R'));
    const inside = store.getState().tasks[0];
    expect(inside.due).toBeUndefined();
    expect(inside.alertAck).toBeUndefined();
    expect(inside.ownAlerts98).toEqual({ due: '2099-01-01T09:00', alertKeys: ['0'], dueBy: 'u1' });
    await vi.advanceTimersByTimeAsync(300);
    expect(alerts.map((a) => a.title)).toEqual(['The list’s reminder settings']);
    store.update(move('P'));
    const back = store.getState().tasks[0];
    expect(back).toMatchObject({ categoryId: 'P', due: '2099-01-01T09:00', alertKeys: ['0'], dueBy: 'u1' });
    expect(back.ownAlerts98).toBeUndefined();
    // system moves leave reminders alone
    store.update(move('R'), { system: true });
    expect(store.getState().tasks[0].due).toBe('2099-01-01T09:00');
  });

  it('a passed due time restored out of a repeating list is marked answered', async () => {
    const s = initialState();
    s.categories.push(list('R', { recurring: true }), list('P'));
    s.tasks.push(task('t', 'R', { ownAlerts98: { due: '2000-01-01T09:00' } }));
    await open(s);
    store.update((st) => ({ ...st, tasks: st.tasks.map((t) => ({ ...t, categoryId: 'P' })) }));
    expect(store.getState().tasks[0].alertAck).toMatch(/^\d{4}-\d\d-\d\dT\d\d:\d\d$/);
  });

  it('warns 1 s after a load that could not read the saved data', async () => {
    storage.data.set(STATE_KEY, 'not json');
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    await open();
    expect(warn.mock.calls[0][0]).toMatch(/tallora\.state\.v1\.bad\.\d+/);
    warn.mockRestore();
    expect(store.isReady()).toBe(true);
    expect(store.getState()).toEqual(initialState());
    await vi.advanceTimersByTimeAsync(999);
    expect(alerts).toHaveLength(0);
    await vi.advanceTimersByTimeAsync(1);
    expect(alerts[0].title).toBe('Saved data could not be read');
    expect(alerts[0].body).toContain('support@tallora.app');
    expect([...storage.data.keys()].some((k) => k.startsWith('tallora.state.v1.bad.'))).toBe(true);
  });

  it('tells the user once when saving keeps failing', async () => {
    await open();
    storage.fail = true;
    store.update(renamed('inbox', 'a'));
    await vi.advanceTimersByTimeAsync(150 + 5000 + 10);
    expect(alerts.map((a) => a.title)).toEqual(['Changes not saved']);
    await vi.advanceTimersByTimeAsync(120_000);
    expect(alerts).toHaveLength(1);
  });

  it('writes at once when the window blurs or the page hides', async () => {
    await open();
    store.attachWindow(window);
    store.update(renamed('inbox', 'a'));
    window.dispatchEvent(new Event('blur'));
    await vi.advanceTimersByTimeAsync(0);
    expect(storage.writes).toBe(1);
    store.update(renamed('inbox', 'b'));
    window.dispatchEvent(new Event('pagehide'));
    await vi.advanceTimersByTimeAsync(0);
    expect(storage.writes).toBe(2);
  });

  it('keeps unknown fields through a load and a save', async () => {
    const s = initialState() as AppState & { future: unknown };
    s.future = { x: [1, 2] };
    (s.categories[0] as Record<string, unknown>).laterField = 'kept';
    await open(s);
    store.update(renamed('inbox', 'z'));
    await vi.advanceTimersByTimeAsync(150);
    const saved = JSON.parse(storage.data.get(STATE_KEY)!);
    expect(saved.future).toEqual({ x: [1, 2] });
    expect(saved.categories[0].laterField).toBe('kept');
  });

  it('a protected start saves into the recovery copy only', async () => {
    class Unreadable extends MemStorage {
      async getItem(k: string) {
        if (k === STATE_KEY) throw new Error('io');
        return super.getItem(k);
      }
    }
    storage = new Unreadable();
    storage.data.set(STATE_KEY, 'precious');
    await open();
    store.update(renamed('inbox', 'a'));
    await vi.advanceTimersByTimeAsync(150);
    expect(storage.data.get(STATE_KEY)).toBe('precious');
    expect(JSON.parse(storage.data.get(REC_KEY)!).categories[0].name).toBe('a');
  });

  it('settings updates merge without guard or undo step', async () => {
    installStorePlugins({ accountingGuard: () => 'no' });
    await open();
    store.updateSettings({ gender: 'f' });
    expect(store.getState().settings).toMatchObject({ gender: 'f', background: 'gradYellow' });
    expect(undo.count).toBe(0);
  });

  it('screens see the document without archived items', async () => {
    const s = initialState();
    s.categories.push(list('A', { archivedAt: '2026-01-01T00:00:00.000Z' }));
    s.tasks.push(task('in-archived', 'A'), task('live', 'inbox'));
    await open(s);
    const snap = store.getSnapshot();
    expect(snap.state.categories.map((c) => c.id)).toEqual(['inbox']);
    expect(snap.state.tasks.map((t) => t.id)).toEqual(['live']);
    expect(snap.fullState.tasks).toHaveLength(2);
  });
});
