import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { translate } from '../i18n';
import { initialState } from '../store/initial';
import type { AppState, JournalEntry, Task } from '../store/types';
import type { syncTaskAlerts as SyncFn } from './desktop';
import type { AlertStore } from './desktopHost';

const NOW = new Date(2026, 2, 4, 12, 0);
const en = (key: string, params?: Record<string, string | number>) => translate('en', key, params);

const task = (id: string, extra: Partial<Task> = {}): Task => ({
  id,
  categoryId: 'inbox',
  text: `Task ${id}`,
  important: false,
  done: false,
  createdAt: '2026-03-01T10:00:00.000Z',
  order: 0,
  due: '2026-03-06T09:30',
  alertKeys: ['at'],
  ...extra,
});

function state(tasks: Task[] = [task('t')], settings: Record<string, unknown> = {}, journal: JournalEntry[] = []): AppState {
  const s = initialState();
  return { ...s, tasks, journal, settings: { ...s.settings, taskAlerts: true, ...settings } };
}

function fakeHost(fail: (args: unknown) => boolean = () => false) {
  const sent: unknown[] = [];
  const host = {
    invoke: vi.fn(async (cmd: string, args?: { items?: unknown }) => {
      if (cmd !== 'set_alerts') return null;
      if (fail(args)) throw 'invalid args';
      sent.push(args?.items);
      return null;
    }),
    invokeRaw: vi.fn(async () => null),
    listen: vi.fn(() => () => {}),
  };
  return { host, sent };
}

const flush = async () => {
  for (let i = 0; i < 10; i++) await Promise.resolve();
};

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['Date'] });
  vi.setSystemTime(NOW);
});
afterEach(() => {
  vi.useRealTimers();
  delete (window as { __TALLORA__?: unknown }).__TALLORA__;
  vi.resetModules();
});

describe('sending to the host', () => {
  it('sends nothing outside the desktop host', async () => {
    const d = await import('./desktop');
    const h = await import('./desktopHost');
    // An object that appears after the page started is not the host.
    const { host } = fakeHost();
    window.__TALLORA__ = host;
    await d.syncTaskAlerts(state(), [], en);
    const store: AlertStore = { subscribe: vi.fn(() => () => {}), getSnapshot: () => ({ ready: true, state: state(), lang: 'en' }), t: en };
    h.startDesktopAlerts(store)();
    expect(store.subscribe).not.toHaveBeenCalled();
    expect(host.invoke).not.toHaveBeenCalled();
  });

  it('sends the complete list, and an empty list when reminders are off or building is disabled', async () => {
    const { host, sent } = fakeHost();
    window.__TALLORA__ = host;
    const d = await import('./desktop');
    await d.syncTaskAlerts(state(), [], en);
    await d.syncTaskAlerts(state([task('t')], { taskAlerts: false }), [], en);
    await d.syncTaskAlerts(state(), [], en, false);
    await d.syncTaskAlerts(state([task('t', { categoryId: 'hid' })]), ['hid'], en);
    await flush();
    const at = new Date(2026, 2, 6, 9, 30).getTime();
    expect(sent).toEqual([[{ id: `t:${at}`, at, title: 'Task t', body: "It's time for this task" }], [], [], []]);
    expect(host.invoke.mock.calls.every(([cmd]) => cmd === 'set_alerts')).toBe(true);
  });

  it('runs calls one after another and a failing call does not stop the later ones', async () => {
    const { host, sent } = fakeHost((args) => (args as { items: unknown[] }).items.length === 2);
    window.__TALLORA__ = host;
    const d = await import('./desktop');
    const boom = () => {
      throw new Error('no texts');
    };
    const calls = [
      d.syncTaskAlerts(state([task('a')]), [], en),
      d.syncTaskAlerts(state([task('b')]), [], boom),
      d.syncTaskAlerts(state([task('c'), task('d')]), [], en),
      d.syncTaskAlerts(state([task('e')]), [], en),
    ];
    await expect(Promise.all(calls)).resolves.toBeDefined();
    await flush();
    expect((sent as { id: string }[][]).map((l) => l.map((a) => a.id.split(':')[0]))).toEqual([['a'], ['e']]);
  });
});

// A store whose document and readiness the test sets.
function fakeStore(initial: AppState, ready = true) {
  const listeners = new Set<() => void>();
  let snap = { ready, state: initial, lang: 'en' };
  const store: AlertStore & { set(p: Partial<typeof snap>): void; listeners: number } = {
    subscribe(fn) {
      listeners.add(fn);
      return () => listeners.delete(fn);
    },
    getSnapshot: () => snap,
    t: en,
    set(p) {
      snap = { ...snap, ...p };
      for (const l of [...listeners]) l();
    },
    get listeners() {
      return listeners.size;
    },
  };
  return store;
}

function fakeDoc() {
  const handlers = new Set<() => void>();
  const doc = {
    visibilityState: 'visible' as DocumentVisibilityState,
    addEventListener: (_: string, h: () => void) => handlers.add(h),
    removeEventListener: (_: string, h: () => void) => handlers.delete(h),
    show(v: DocumentVisibilityState) {
      doc.visibilityState = v;
      for (const h of [...handlers]) h();
    },
  };
  return doc as unknown as Document & { show(v: DocumentVisibilityState): void };
}

describe('rebuilding the list', () => {
  const start = async (initial: AppState, ready = true) => {
    const { startDesktopAlerts } = await import('./desktopHost');
    const store = fakeStore(initial, ready);
    const doc = fakeDoc();
    const sync = vi.fn<typeof SyncFn>(async () => {});
    const stop = startDesktopAlerts(store, { desktop: true, doc, sync });
    return { store, doc, sync, stop, startDesktopAlerts };
  };

  const base = state([task('t'), task('u', { due: undefined })], {}, [
    { id: 'e', folderId: 'calendar-events', text: 'Ev', date: '2026-03-06', due: '2026-03-06T09:30', alertKeys: ['at'] },
  ]);
  const withTask = (s: AppState, id: string, patch: Partial<Task>) => ({ ...s, tasks: s.tasks.map((t) => (t.id === id ? { ...t, ...patch } : t)) });
  const withEvent = (s: AppState, patch: Partial<JournalEntry>) => ({ ...s, journal: s.journal.map((j) => ({ ...j, ...patch })) });
  const withSettings = (s: AppState, patch: Record<string, unknown>) => ({ ...s, settings: { ...s.settings, ...patch } });

  it.each<[string, (s: AppState) => AppState, boolean]>([
    ['a task due moves', (s) => withTask(s, 't', { due: '2026-03-06T10:00' }), true],
    ['a task is done', (s) => withTask(s, 't', { done: true }), true],
    ['a task gets its own keys', (s) => withTask(s, 't', { alertKeys: ['day'] }), true],
    ['a task is snoozed', (s) => withTask(s, 't', { alertSnooze: '2026-03-05T10:00' }), true],
    ['a task text changes in its first 80 characters', (s) => withTask(s, 't', { text: 'Renamed' }), true],
    ['a task gets a due', (s) => withTask(s, 'u', { due: '2026-03-07T10:00' }), true],
    ['a task without a due changes its text', (s) => withTask(s, 'u', { text: 'other' }), false],
    ['a task is starred', (s) => withTask(s, 't', { important: true }), false],
    ['the master switch goes off', (s) => withSettings(s, { taskAlerts: false }), true],
    ['the daily hour moves', (s) => withSettings(s, { alertAm: '07:30' }), true],
    ['the notification sound changes', (s) => withSettings(s, { notifySound: 'notify-2' }), true],
    ['an unrelated setting changes', (s) => withSettings(s, { homeShowAll: true }), false],
    ['a list is hidden', (s) => ({ ...s, categories: s.categories.map((c) => ({ ...c, hidden: true })) }), true],
    ['an event only changes its keys', (s) => withEvent(s, { alertKeys: ['day', 'at'] }), true],
    ['an event is skipped for its date', (s) => withEvent(s, { skipDate: '2026-03-06' }), true],
    ['an event gets a title word', (s) => withEvent(s, { title: 'x' }), false],
  ])('%s: rebuilt = %s', async (_n, change, rebuilt) => {
    const { store, sync } = await start(base);
    expect(sync).toHaveBeenCalledTimes(1);
    const next = change(store.getSnapshot().state);
    store.set({ state: next });
    expect(sync).toHaveBeenCalledTimes(rebuilt ? 2 : 1);
    if (rebuilt) expect(sync.mock.lastCall![0]).toBe(next);
  });

  it('a task text that changes only past its 80th character is not rebuilt', async () => {
    const { store, sync } = await start(withTask(base, 't', { text: 'x'.repeat(80) }));
    store.set({ state: withTask(store.getSnapshot().state, 't', { text: 'x'.repeat(80) + 'tail' }) });
    expect(sync).toHaveBeenCalledTimes(1);
  });

  it('waits for the store to be ready, rebuilds on a language change and passes the hidden lists', async () => {
    const s = { ...base, categories: base.categories.map((c) => ({ ...c, hidden: true })) };
    const { store, sync } = await start(s, false);
    store.set({ state: withTask(s, 't', { due: '2026-03-06T11:00' }) });
    expect(sync).not.toHaveBeenCalled();
    store.set({ ready: true });
    expect(sync).toHaveBeenCalledTimes(1);
    expect(sync.mock.lastCall![1]).toEqual(['inbox']);
    store.set({ lang: 'he' });
    expect(sync).toHaveBeenCalledTimes(2);
    // Wakes of the store that bring no new document (notices, flashes) build nothing.
    store.set({});
    expect(sync).toHaveBeenCalledTimes(2);
  });

  it('rebuilds from the latest state when the window comes back into view, not on hiding', async () => {
    const { store, doc, sync } = await start(base);
    doc.show('hidden');
    expect(sync).toHaveBeenCalledTimes(1);
    doc.show('visible');
    expect(sync).toHaveBeenCalledTimes(2);
    expect(sync.mock.lastCall![0]).toBe(store.getSnapshot().state);
    doc.show('visible');
    expect(sync).toHaveBeenCalledTimes(2);
  });

  it('one watcher per store however often it is started, and it stops with the last user', async () => {
    const { store, sync, stop, startDesktopAlerts } = await start(base);
    const stop2 = startDesktopAlerts(store, { desktop: true, sync });
    expect(store.listeners).toBe(1);
    expect(sync).toHaveBeenCalledTimes(1);
    stop();
    stop();
    expect(store.listeners).toBe(1);
    stop2();
    expect(store.listeners).toBe(0);
  });
});
