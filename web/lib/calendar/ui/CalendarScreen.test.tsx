import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { translate } from '../../i18n';
import { RecordStore } from '../../store/core';
import { initialState } from '../../store/initial';
import { STATE_KEY } from '../../store/persist';
import { parseStored } from '../../store/parse';
import { setTranslate } from '../../store/t';
import { AppStoreProvider } from '../../store/store';
import type { AppState } from '../../store/types';
import { UndoStack } from '../../store/undo';
import { CalendarScreen, periodText, viewDays } from './CalendarScreen';
import { bubbleSide } from './DayBubble';
import { LAST_VIEW_KEY, openingView, resetViewMemoryForTests } from './viewMemory';

class Mem {
  data = new Map<string, string>();
  async getItem(k: string) { return this.data.get(k) ?? null; }
  async setItem(k: string, v: string) { this.data.set(k, v); }
}

async function mount(settings: Record<string, unknown>, tasks: AppState['tasks'] = []) {
  const mem = new Mem();
  const base = initialState();
  mem.data.set(STATE_KEY, JSON.stringify({ ...base, settings: { ...base.settings, language: 'en', ...settings }, tasks }));
  const store = new RecordStore({ storage: mem, parse: (t) => parseStored(t) as AppState, undo: new UndoStack(), readDelays: [] });
  await store.start();
  setTranslate(translate);
  const view = render(<AppStoreProvider store={store}><CalendarScreen /></AppStoreProvider>);
  return { store, view };
}

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['Date'] });
  vi.setSystemTime(new Date(2026, 4, 6, 10, 0)); // Wednesday 6 May 2026
  localStorage.clear();
  resetViewMemoryForTests();
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe('the grid', () => {
  it.each([
    [0, 'Sunday 4/26/2026', 'Saturday 5/2/2026'],
    [1, 'Monday 4/27/2026', 'Sunday 5/3/2026'],
    [6, 'Saturday 4/25/2026', 'Friday 5/1/2026'],
  ])('week start %i: the month grid and the week run from that day', (first, head, end) => {
    const month = viewDays('month', new Date(2026, 4, 6, 12), first);
    expect(month.length % 7).toBe(0);
    const name = (d: Date) => `${d.toLocaleDateString('en', { weekday: 'long' })} ${d.getMonth() + 1}/${d.getDate()}/${d.getFullYear()}`;
    expect(name(month[0])).toBe(head);
    expect(name(month[6])).toBe(end);
    const week = viewDays('week', new Date(2026, 4, 6, 12), first);
    expect(week).toHaveLength(7);
    expect(week[0].getDay()).toBe(first);
  });

  it.each([
    [new Date(2026, 4, 3), new Date(2026, 4, 9), 'May 2026'],
    [new Date(2026, 3, 26), new Date(2026, 4, 2), 'Apr–May 2026'],
    [new Date(2026, 11, 28), new Date(2027, 0, 3), 'Dec–Jan 2026–2027'],
  ])('period text', (a, b, want) => expect(periodText(a, b)).toBe(want));
});

describe('the screen', () => {
  it('five reminder tasks on one small cell show as one glyph with 5', async () => {
    const tasks = Array.from({ length: 5 }, (_, i) => ({ id: 't' + i, categoryId: 'inbox', text: 'Call ' + i, important: false, done: false, createdAt: '2026-01-01T00:00:00.000Z', order: i, due: `2026-05-08T1${i}:00` }));
    const { store } = await mount({}, tasks);
    const cell = screen.getByLabelText('Friday 5/8/2026');
    expect(cell.querySelector('[aria-label="Reminders: 5"]')).not.toBeNull();
    expect(cell.querySelectorAll('[aria-label^="Call"]')).toHaveLength(0);
    store.dispose();
  });

  it('choosing the week view stores it in the key, the settings and for the next opening', async () => {
    const { store, view } = await mount({});
    expect(screen.getByRole('tab', { name: 'Month' }).getAttribute('aria-selected')).toBe('true');
    act(() => {
      fireEvent.click(screen.getByRole('tab', { name: 'Week' }));
    });
    expect(localStorage.getItem(LAST_VIEW_KEY)).toBe('week');
    expect(store.getState().settings.calendarView).toBe('week');
    view.unmount();
    resetViewMemoryForTests();
    // A later start: the stored key wins over the settings' opening view.
    expect(openingView('day')).toBe('week');
    store.dispose();
  });

  it('the Jewish and Christian sets mark Easter Sunday 2022 with both holidays', async () => {
    vi.setSystemTime(new Date(2022, 3, 5, 10, 0));
    const { store } = await mount({ holidaySets: ['jewish', 'christian'] });
    act(() => {
      fireEvent.click(screen.getByRole('tab', { name: 'Month' }));
    });
    const cell = screen.getByLabelText('Sunday 4/17/2022');
    expect(cell.querySelector('[aria-label="Holidays: Passover · Easter"]')).not.toBeNull();
    expect(screen.getByLabelText('Tuesday 4/5/2022').querySelector('[aria-label^="Holidays"]')).toBeNull();
    store.dispose();
  });
});

describe('the narrow layout', () => {
  const wait = (ms: number) => act(() => new Promise((r) => setTimeout(r, ms)));
  let width: number;
  beforeEach(() => {
    width = window.innerWidth;
    Object.defineProperty(window, 'innerWidth', { configurable: true, value: 600 });
  });
  afterEach(() => Object.defineProperty(window, 'innerWidth', { configurable: true, value: width }));

  it('a single press opens the day bubble with its items, a second single press closes it', async () => {
    const tasks = [{ id: 't1', categoryId: 'inbox', text: 'Call mum', important: false, done: false, createdAt: '2026-01-01T00:00:00.000Z', order: 0, due: '2026-05-08T10:00' }];
    const { store } = await mount({}, tasks);
    const cell = () => screen.getByLabelText('Friday 5/8/2026');
    act(() => { fireEvent.click(cell()); });
    expect(screen.queryByRole('group', { name: 'At a glance: 5/8/2026' })).toBeNull();
    await wait(300);
    const bubble = screen.getByRole('group', { name: 'At a glance: 5/8/2026' });
    expect(bubble.querySelector('[aria-label="Call mum 10:00"]')).not.toBeNull();
    // A press inside the bubble is not a press on the day.
    act(() => { fireEvent.click(bubble.querySelector('[aria-label="Add to this day"]')!); });
    await wait(300);
    expect(screen.getByRole('group', { name: 'At a glance: 5/8/2026' })).toBeTruthy();
    expect(screen.getByRole('button', { name: 'Recurring reminder' })).toBeTruthy();
    act(() => { fireEvent.click(cell()); });
    await wait(300);
    expect(screen.queryByRole('group', { name: 'At a glance: 5/8/2026' })).toBeNull();
    store.dispose();
  });

  it('two quick presses open the day sheet and no bubble', async () => {
    const { store } = await mount({});
    const cell = () => screen.getByLabelText('Friday 5/8/2026');
    act(() => { fireEvent.click(cell()); });
    act(() => { fireEvent.click(cell()); });
    await wait(300);
    expect(screen.queryByRole('group', { name: 'At a glance: 5/8/2026' })).toBeNull();
    expect(screen.getByRole('dialog', { name: 'Friday 5/8/2026' })).toBeTruthy();
    store.dispose();
  });
});

describe('the bubble side', () => {
  it.each([
    [0, false, 'left'], [3, false, 'left'], [4, false, 'right'], [6, false, 'right'],
    [0, true, 'right'], [2, true, 'right'], [3, true, 'left'], [6, true, 'left'],
  ] as const)('column %i, right to left %s: keeps to the %s edge', (col, rtl, want) => {
    expect(bubbleSide(col, rtl)).toBe(want);
  });
});
