// Figures for a month view over a large document: 10,000 tasks with a due,
// 2,000 of them repeating, computed and drawn.
// Run: npx vitest bench --run lib/calendar/ui/monthView.bench.tsx
import { cleanup, render } from '@testing-library/react';
import { bench, describe } from 'vitest';
import { translate } from '../../i18n';
import { RecordStore } from '../../store/core';
import { initialState } from '../../store/initial';
import { STATE_KEY } from '../../store/persist';
import { parseStored } from '../../store/parse';
import { setTranslate } from '../../store/t';
import { AppStoreProvider } from '../../store/store';
import type { AppState, Task } from '../../store/types';
import { UndoStack } from '../../store/undo';
import { dayKey } from '../../dates';
import { cellItems, dayItems } from '../dayItems';
import { CalendarScreen, viewDays } from './CalendarScreen';

const NOW = new Date(2026, 4, 6, 10, 0);
const pad = (n: number) => String(n).padStart(2, '0');

function bigState(): AppState {
  const base = initialState();
  const tasks: Task[] = [];
  for (let i = 0; i < 10_000; i++) {
    const day = 1 + (i % 28);
    const t: Task = { id: 'b' + i, categoryId: 'inbox', text: 'Task ' + i, important: false, done: false, createdAt: '2026-01-01T00:00:00.000Z', order: i, due: `2026-05-${pad(day)}T${pad(8 + (i % 10))}:00` };
    if (i < 2_000) t.repeat = { start: '2026-04-01', rules: [{ kind: i % 2 ? 'day' : 'week', days: [i % 7], times: ['09:00'] }] } as never;
    tasks.push(t);
  }
  return { ...base, tasks };
}

const state = bigState();
const grid = viewDays('month', NOW, 0);

describe('a month view with 10,000 tasks, 2,000 repeating', () => {
  bench('content of the 42 days, fresh document', () => {
    const s = { ...state, tasks: state.tasks.map((t) => ({ ...t })) };
    for (const d of grid) cellItems(dayItems(s, dayKey(d), NOW), () => '');
  });
  bench('content of the 42 days, cached occurrences', () => {
    for (const d of grid) cellItems(dayItems(state, dayKey(d), NOW), () => '');
  });
  bench(
    'the month view drawn',
    async () => {
      const mem = { data: new Map([[STATE_KEY, JSON.stringify(state)]]), async getItem(k: string) { return this.data.get(k) ?? null; }, async setItem() {} };
      const store = new RecordStore({ storage: mem, parse: (t) => parseStored(t) as AppState, undo: new UndoStack(), readDelays: [] });
      await store.start();
      setTranslate(translate);
      render(<AppStoreProvider store={store}><CalendarScreen /></AppStoreProvider>);
      cleanup();
      store.dispose();
    },
    { iterations: 5 },
  );
});
