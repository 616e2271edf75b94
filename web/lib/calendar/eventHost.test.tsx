import { act, render } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { translate } from '../i18n';
import { RecordStore } from '../store/core';
import { initialState } from '../store/initial';
import { STATE_KEY, type KeyValueStore } from '../store/persist';
import { setTranslate } from '../store/t';
import { parseStored } from '../store/parse';
import { AppStoreProvider } from '../store/store';
import type { AppState } from '../store/types';
import { UndoStack } from '../store/undo';
import { EventReminderHost, startEventReminders } from './eventHost';
import { openEventReminder, type AlertEditorRequest } from './eventReminder';
import { addEvent, CAL_EVENTS, type CalendarEvent } from './events';

class Mem implements KeyValueStore {
  data = new Map<string, string>();
  async getItem(k: string) { return this.data.get(k) ?? null; }
  async setItem(k: string, v: string) { this.data.set(k, v); }
}

const NOW = new Date(2026, 4, 3, 12, 0);
const ev = (id: string, date: string, extra: Partial<CalendarEvent> = {}): CalendarEvent => ({
  id, folderId: CAL_EVENTS, text: id, createdAt: '2026-01-01T00:00:00.000Z', date, ...extra,
});

async function readyStore(saved: AppState, undo = new UndoStack()) {
  const mem = new Mem();
  mem.data.set(STATE_KEY, JSON.stringify(saved));
  const store = new RecordStore({ storage: mem, parse: (t) => parseStored(t) as AppState, undo, readDelays: [] });
  return { store, undo };
}

describe('event reminder host', () => {
  let store: RecordStore | null = null;
  afterEach(() => store?.dispose());

  it('migrates once the store is ready, without an undo step, and again when an event arrives later', async () => {
    const saved = { ...initialState(), settings: { ...initialState().settings, alertKeys: 'hour' }, journal: [ev('a', '2026-05-04'), ev('old', '2026-05-01')] };
    const r = await readyStore(saved);
    store = r.store;
    const stop = startEventReminders(store, { now: () => NOW, desktop: null });
    expect(store.getState().tasks).toEqual([]);
    await store.start();
    const s = store.getState();
    expect(s.tasks.map((t) => [t.id, t.due, t.alertKeys])).toEqual([['ev159-a', '2026-05-04T09:00', ['hour']]]);
    expect(s.journal.find((j) => j.id === 'old')).not.toHaveProperty('migratedTo');
    expect(r.undo.count).toBe(0);

    // From another device: a new future event appears in the journal.
    store.update((x) => addEvent(x, 'b', '2026-05-09', 'later', '08:00', NOW.getTime()), { remote: true });
    expect(store.getState().tasks.map((t) => t.id)).toEqual(['ev159-a', 'ev159-b']);
    stop();
    store.update((x) => addEvent(x, 'c', '2026-05-09', 'after stop'), { remote: true });
    expect(store.getState().tasks.map((t) => t.id)).toEqual(['ev159-a', 'ev159-b']);
  });

  it('runs as a mounted component inside the store provider', async () => {
    const r = await readyStore({ ...initialState(), journal: [ev('a', '2099-05-04')] });
    store = r.store;
    render(<AppStoreProvider store={store}><EventReminderHost /></AppStoreProvider>);
    await act(async () => { await store!.start(); });
    expect(store.getState().tasks.map((t) => t.id)).toEqual(['ev159-a']);
  });
});

describe('event reminder editor', () => {
  let store: RecordStore | null = null;
  afterEach(() => {
    store?.dispose();
    vi.useRealTimers();
    setTranslate(null);
  });

  it('switches reminders on, opens with the event, and saves or removes with a notice', async () => {
    const r = await readyStore({ ...initialState(), settings: { ...initialState().settings, taskAlerts: false, alertKeys: 'day' }, journal: [ev('a', '2026-05-04', { text: 'Dentist\nbring card', time: '10:30' })] });
    store = r.store;
    setTranslate((l, k, p, g) => translate(l, k, p, g));
    await store.start();
    const notify = vi.spyOn(store, 'notify');
    const open = vi.fn<(q: AlertEditorRequest) => void>();
    vi.useFakeTimers();
    openEventReminder(store, store.getState().journal[0] as CalendarEvent, 300, open);
    expect(store.getState().settings.taskAlerts).toBe(true);
    expect(open).not.toHaveBeenCalled();
    vi.advanceTimersByTime(300);
    const req = open.mock.calls[0][0];
    expect(req).toMatchObject({ title: 'Dentist', due: '2026-05-04T10:30', keys: ['day'], custom: [], canRemove: false, allowRepeat: false });

    req.onSave('2026-05-06T07:00', ['at'], []);
    expect(store.getState().journal[0]).toMatchObject({ date: '2026-05-06', time: '07:00', due: '2026-05-06T07:00', alertKeys: ['at'] });
    expect(notify).toHaveBeenLastCalledWith(translate('en', 'x129b.saved'), 'notifications-outline', 2000);
    expect(translate('ru', 'x129b.saved')).toBe('Напоминание сохранено');

    openEventReminder(store, store.getState().journal[0] as CalendarEvent, 0, open);
    const again = open.mock.calls[1][0];
    expect(again).toMatchObject({ keys: ['at'], canRemove: true, due: '2026-05-06T07:00' });
    again.onRemove();
    expect(store.getState().journal[0]).not.toHaveProperty('due');
    expect(notify).toHaveBeenCalledTimes(2);
    expect(notify.mock.calls[1][0]).toBe(translate('en', 'x129b.removed'));
    expect(notify.mock.calls[1][2]).toBe(2000);
  });
});

describe('the host on the page', () => {
  it('is drawn for the page whether or not an account is signed in', async () => {
    const { HOST_SLOTS } = await import('../router/hosts');
    expect(HOST_SLOTS.find((s) => s.name === 'eventReminders')?.when).toBe('always');
  });

  it('while mounted, an event reminder opens the "When?" sheet and saving it sets the event reminder', async () => {
    const { closeWhen, currentWhen } = await import('../reminders/editorRequests');
    const { openEventReminder } = await import('./eventReminder');
    const r = await readyStore({ ...initialState(), journal: [ev('s', '2020-05-04', { evShare: 'w' })] });
    const store = r.store;
    const view = render(<AppStoreProvider store={store}><EventReminderHost /></AppStoreProvider>);
    await act(async () => { await store.start(); });
    const e = store.getState().journal.find((j) => j.id === 's') as CalendarEvent;
    const ui = { getState: () => store.getState(), update: store.update.bind(store), updateSettings: () => {}, notify: () => {}, t: (k: string) => k };
    openEventReminder(ui, e);
    const req = currentWhen();
    expect(req?.due).toBe('2020-05-04T09:00');
    expect(req?.allowRoutine).toBe(false);
    req!.onSave('2020-05-06T10:30', { keys: ['hour'], custom: [] });
    expect(store.getState().journal.find((j) => j.id === 's')).toMatchObject({ due: '2020-05-06T10:30', date: '2020-05-06', time: '10:30' });
    closeWhen();
    view.unmount();
    // Without the host there is no editor to open.
    openEventReminder(ui, e);
    expect(currentWhen()).toBeNull();
    store.dispose();
  });
});
