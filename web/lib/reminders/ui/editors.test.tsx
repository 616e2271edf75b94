import { act, cleanup, fireEvent, render, type RenderResult } from '@testing-library/react';
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { currentAlert, finishAlert, resetAlerts } from '../../alerts/queue';
import { installTextsAndMigrations } from '../../migrate/install';
import { task } from '../../organizer/fixture';
import { RecordStore } from '../../store/core';
import { initialState } from '../../store/initial';
import { STATE_KEY, type KeyValueStore } from '../../store/persist';
import { parseStored } from '../../store/parse';
import { AppStoreProvider } from '../../store/store';
import type { AppState, Task } from '../../store/types';
import { UndoStack } from '../../store/undo';
import { closeRepeat, closeWhen, openWhen, type WhenSaved } from '../editorRequests';
import { AlertResponder } from './AlertResponder';

class Mem implements KeyValueStore {
  data = new Map<string, string>();
  async getItem(k: string) {
    return this.data.get(k) ?? null;
  }
  async setItem(k: string, v: string) {
    this.data.set(k, v);
  }
}

let store: RecordStore | null = null;
const NOW = new Date(2026, 5, 10, 14, 0, 0);

async function mount(tasks: Task[] = [], settings: Record<string, unknown> = {}): Promise<RenderResult> {
  const mem = new Mem();
  const s = initialState();
  mem.data.set(STATE_KEY, JSON.stringify({ ...s, tasks, settings: { ...s.settings, language: 'en', ...settings } }));
  store = new RecordStore({ storage: mem, parse: (t) => parseStored(t) as AppState, undo: new UndoStack(), readDelays: [] });
  const r = render(
    <AppStoreProvider store={store}>
      <AlertResponder />
    </AppStoreProvider>,
  );
  await act(async () => {
    await store!.start();
  });
  return r;
}

const byLabel = (r: RenderResult, name: string) => r.getAllByLabelText(name)[0];
const disabled = (el: HTMLElement) => el.getAttribute('aria-disabled') === 'true';

beforeAll(() => installTextsAndMigrations());
beforeEach(() => {
  vi.useFakeTimers({ now: NOW, toFake: ['Date', 'setTimeout', 'clearTimeout', 'setInterval', 'clearInterval'] });
});
afterEach(() => {
  act(() => {
    closeWhen();
    closeRepeat();
    resetAlerts();
  });
  cleanup();
  store?.dispose();
  store = null;
  vi.useRealTimers();
});

describe('the "When?" sheet', () => {
  it('saves only a time ahead, dropping custom times later than it', async () => {
    const r = await mount();
    const saved = vi.fn<(due: string, s: WhenSaved) => void>();
    act(() => openWhen({ title: 'Pay', due: '2026-06-10T13:00', custom: ['2026-06-10T15:30', '2026-06-10T16:30'], onSave: saved }));
    expect(disabled(byLabel(r, 'Save'))).toBe(true);
    const hour = byLabel(r, 'Hour') as HTMLInputElement;
    fireEvent.change(hour, { target: { value: '16' } });
    expect(disabled(byLabel(r, 'Save'))).toBe(false);
    fireEvent.click(byLabel(r, 'Save'));
    expect(saved).toHaveBeenCalledWith('2026-06-10T16:00', { keys: ['week', 'threeDays', 'day', 'morning', 'hour', 'at'], custom: ['2026-06-10T15:30'] });
    // Opening an editor switched reminders on.
    expect(store!.getState().settings.taskAlerts).toBe(true);
  });

  it('offers at most three custom times', async () => {
    const r = await mount();
    act(() => openWhen({ due: '2026-06-20T10:00', custom: ['2026-06-17T10:00', '2026-06-18T10:00'], editKeys: true, onSave: () => {} }));
    fireEvent.click(byLabel(r, 'Set date and time'));
    fireEvent.click(byLabel(r, 'Set reminder'));
    expect(r.getAllByLabelText(/^Remove /)).toHaveLength(3);
    expect(r.queryByLabelText('Set date and time')).toBeNull();
  });

  it('closing with changes asks first; leaving saves nothing', async () => {
    const r = await mount();
    const saved = vi.fn();
    act(() => openWhen({ due: '2026-06-20T10:00', onSave: saved }));
    fireEvent.change(byLabel(r, 'Minute'), { target: { value: '45' } });
    fireEvent.click(byLabel(r, 'Close'));
    expect(r.queryByRole('dialog', { name: 'When?' })).not.toBeNull();
    const a = currentAlert()!;
    expect(a.title).toBe('Leave without saving?');
    act(() => finishAlert(a.id, a.buttons.find((b) => b.text === 'Leave')));
    expect(r.queryByRole('dialog', { name: 'When?' })).toBeNull();
    expect(saved).not.toHaveBeenCalled();
  });
});

describe('the reminder popup', () => {
  const due = (extra: Partial<Task> = {}) => task('a', 'inbox', { text: 'Pay the rent', due: '2026-06-10T14:00', alertKeys: ['at'], ...extra });

  it('shows a reminder that came due and snoozes it with Later', async () => {
    const r = await mount([due()], { taskAlerts: true, popupSince: '2026-06-01T00:00' });
    act(() => void vi.advanceTimersByTime(400));
    expect(r.getByRole('dialog', { name: 'Reminder' })).toBeTruthy();
    expect(r.getByText('Due: 6/10 · 14:00')).toBeTruthy();
    fireEvent.click(byLabel(r, 'Later'));
    expect(r.getByText('Another reminder in 3 hours')).toBeTruthy();
    expect(store!.getState().tasks.find((t) => t.id === 'a')!.alertSnooze).toBe('2026-06-10T17:00');
    act(() => void vi.advanceTimersByTime(3100));
    expect(r.queryByText('Another reminder in 3 hours')).toBeNull();
    expect(r.queryByRole('dialog', { name: 'Reminder' })).toBeNull();
  });

  it('the newest of two shows first, with the count of the others', async () => {
    const r = await mount([due(), task('b', 'inbox', { text: 'Call mum', due: '2026-06-10T13:30', alertKeys: ['at'] })], {
      taskAlerts: true,
      popupSince: '2026-06-01T00:00',
    });
    act(() => void vi.advanceTimersByTime(400));
    expect(r.getByText('Pay the rent')).toBeTruthy();
    expect(r.getByText('More reminders: 1')).toBeTruthy();
    fireEvent.click(byLabel(r, 'Done'));
    act(() => void vi.advanceTimersByTime(400));
    expect(r.getByText('Call mum')).toBeTruthy();
    expect(store!.getState().tasks.find((t) => t.id === 'a')!.done).toBe(true);
  });

  it('a reminder from before the switch went on does not pop up', async () => {
    const r = await mount([due()], { taskAlerts: true });
    act(() => void vi.advanceTimersByTime(400));
    expect(store!.getState().settings.popupSince).toBe('2026-06-10T14:00');
    expect(r.queryByRole('dialog', { name: 'Reminder' })).toBeNull();
  });
});
