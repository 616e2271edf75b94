import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { inZones } from '../testing/zones';
import type { AppState, Task } from '../store/types';
import { setSignedInUser } from './common';
import { card, list, state, task } from './fixture';
import {
  addTask,
  addTaskWithDue,
  addUpdate,
  answerAlert,
  autoTitle,
  cleanTitle,
  completeList,
  countWords,
  createTask,
  moveTask,
  openTasks,
  rollRepeats,
  setDue,
  setRepeat,
  setText,
  setTitle,
  skipRepeat,
  snoozeUntil,
  stopAlerts,
  stopRepeat,
  toggleDone,
  toggleImportant,
  addStep,
  toggleStep,
} from './tasks';
import { addDoc } from './journal';

const at = (y: number, m: number, d: number, h: number, mi = 0) => new Date(y, m - 1, d, h, mi);
const daily9 = { rules: [{ kind: 'day' as const, times: ['09:00'] }], start: '2026-05-01' };
const find = (s: AppState, id: string) => s.tasks.find((t) => t.id === id)!;

inZones(['Europe/London'], () => {
  beforeEach(() => {
    vi.useFakeTimers();
    vi.setSystemTime(at(2026, 5, 4, 10));
  });
  afterEach(() => {
    vi.useRealTimers();
    setSignedInUser(() => null);
  });

  describe('text and title', () => {
    it.each([
      ['a'.repeat(75), 'a'.repeat(70)],
      ['  two   words ', 'two words'],
      ['   ', undefined],
    ])('clean title of %j', (v, want) => expect(cleanTitle(v)).toBe(want));

    it.each([
      ['one two three four five six seven', 'one two three four five'],
      ['一二三四五六七八九十百千', '一二三四五六七八九十'],
      [`${'x'.repeat(40)} ${'y'.repeat(40)} z`, 'x'.repeat(40)],
      ['x'.repeat(90), 'x'.repeat(70)],
    ])('auto title of %j', (v, want) => expect(autoTitle(v)).toBe(want));

    it.each([
      ['一二三四五六七八九十百千', 6],
      ['hello world', 2],
      ['hi 一二三', 3],
      ['', 0],
    ])('count words of %j', (v, want) => expect(countWords(v)).toBe(want));

    it('a text over 300 words is refused and nothing is lost', () => {
      const s = state({ categories: [list('a')], tasks: [task('t', 'a', { text: 'keep' })] });
      const long = Array.from({ length: 301 }, () => 'w').join(' ');
      expect(addTask(s, 'a', long)).toBe(s);
      expect(setText(s, 't', long)).toBe(s);
    });

    it('empty text on a titled task falls back to the title; title-only text follows', () => {
      const s = state({ categories: [list('a')], tasks: [task('t', 'a', { text: 'Milk', title: 'Milk' })] });
      expect(find(setText(s, 't', '   '), 't').text).toBe('Milk');
      const out = setTitle(s, 't', 'Bread');
      expect(find(out, 't')).toMatchObject({ title: 'Bread', text: 'Bread' });
      expect(setTitle(s, 't', 'Milk')).toBe(s);
    });
  });

  describe('adding and placing', () => {
    it('a new task in an empty place gets 0, the next -1, and the place is touched', () => {
      setSignedInUser(() => ({ uid: 'u1', name: 'Ann' }));
      const s = state({ categories: [list('a')], folders: [card('f', 'a')] });
      let out = addTask(s, 'a', ' one ', 'f');
      out = addTask(out, 'a', 'two', 'f');
      out = addTask(out, 'a', 'loose');
      expect(out.tasks.map((t) => [t.text, t.order, t.folderId])).toEqual([
        ['one', 0, 'f'],
        ['two', -1, 'f'],
        ['loose', 0, undefined],
      ]);
      expect(out.tasks[0]).toMatchObject({ createdBy: 'u1', createdByName: 'Ann' });
      expect(out.folders[0].usedAt).toBe(new Date().toISOString());
    });

    it('moving a task puts it on top of its new place', () => {
      const s = state({ categories: [list('a'), list('b')], tasks: [task('t', 'a'), task('u', 'b', { order: -4 })] });
      expect(find(moveTask(s, 't', 'b', null), 't')).toMatchObject({ categoryId: 'b', order: -5 });
      expect(moveTask(s, 't', 'missing', null)).toBe(s);
    });

    it('updates are cut to 500 and the newest 100 kept', () => {
      let s = state({ categories: [list('a')], tasks: [task('t', 'a')] });
      s = addUpdate(s, 't', 'x'.repeat(600));
      expect(find(s, 't').updates![0].text.length).toBe(500);
      for (let i = 0; i < 100; i++) s = addUpdate(s, 't', 'u' + i);
      const ups = find(s, 't').updates!;
      expect(ups.length).toBe(100);
      expect(ups[0].text).toBe('u0');
    });

    it('steps are logged', () => {
      let s = state({ categories: [list('a')], tasks: [task('t', 'a')] });
      s = addStep(s, 't', 'first');
      s = toggleStep(s, 't', find(s, 't').steps![0].id);
      expect(find(s, 't').log!.map((l) => [l.a, l.s])).toEqual([
        ['step', 'first'],
        ['stepDone', 'first'],
      ]);
    });
  });

  describe('done and reopen', () => {
    it('reopening puts the task first and drops it from hand-made views', () => {
      const s = state({
        categories: [list('a')],
        tasks: [task('d', 'a', { done: true, doneAt: 'x', order: 7 }), task('o', 'a', { order: -2 })],
        settings: { taskViewOrder: { important: ['d', 'o'], mine: ['d'] } } as never,
      });
      const out = toggleDone(s, 'd');
      expect(find(out, 'd')).toMatchObject({ done: false, order: -3 });
      expect(find(out, 'd').doneAt).toBeUndefined();
      expect(out.settings.taskViewOrder).toEqual({ important: ['o'], mine: [] });
      expect(find(out, 'd').log!.at(-1)!.a).toBe('reopen');
      expect(find(toggleDone(out, 'd'), 'd').log!.at(-1)!.a).toBe('done');
    });

    it('toggling important leaves the important view order', () => {
      const s = state({ categories: [list('a')], tasks: [task('t', 'a')], settings: { taskViewOrder: { important: ['t'], x: ['t'] } } as never });
      const out = toggleImportant(s, 't');
      expect(find(out, 't').important).toBe(true);
      expect(out.settings.taskViewOrder).toEqual({ important: [], x: ['t'] });
    });

    it('a repeating task moves to its next occurrence when done', () => {
      let s = state({ categories: [list('a')], tasks: [task('t', 'a')] });
      s = setRepeat(s, 't', daily9);
      expect(find(s, 't').due).toBe('2026-05-05T09:00');
      s = toggleDone(s, 't');
      expect(find(s, 't')).toMatchObject({ done: false, due: '2026-05-06T09:00' });
      expect(find(s, 't').log!.at(-1)!.a).toBe('done');
      s = stopRepeat(s, 't');
      expect(find(s, 't').done).toBe(true);
      const restarted = toggleDone(s, 't');
      expect(find(restarted, 't')).toMatchObject({ done: false, due: '2026-05-05T09:00' });
      expect((find(restarted, 't').repeat as { start: string }).start).toBe('2026-05-04');
    });
  });

  describe('due times and answers', () => {
    it('setting a due clears answers; clearing removes the alert fields', () => {
      let s = state({ categories: [list('a')], tasks: [task('t', 'a', { alertAck: 'x', alertsOff: true })] });
      s = setDue(s, 't', '2026-05-10T10:00', { keys: ['at'], custom: ['a', 'b', 'c', 'd'] });
      expect(find(s, 't')).toMatchObject({ due: '2026-05-10T10:00', alertKeys: ['at'], alertCustom: ['a', 'b', 'c'] });
      expect(find(s, 't').alertAck).toBeUndefined();
      s = setDue(s, 't', null);
      expect(['due', 'alertKeys', 'alertCustom'].some((k) => k in find(s, 't'))).toBe(false);
    });

    it.each([
      ['later', [21, 30], '2026-05-05T08:00'],
      ['later', [7, 0], '2026-05-05T08:00'],
      ['close', [7, 0], '2026-05-04T08:00'],
      ['close', [12, 0], '2026-05-04T20:00'],
      ['skip', [21, 30], '2026-05-05T08:00'],
    ] as const)('snooze of %s at %j', (choice, [h, mi], want) => expect(snoozeUntil(choice, at(2026, 5, 4, h, mi))).toBe(want));

    it('answering "later" before the due snoozes to the due; an old fired stamp is ignored', () => {
      const s = state({ categories: [list('a')], tasks: [task('t', 'a', { due: '2026-05-04T15:00' })] });
      const out = answerAlert(s, 't', '2026-05-04T10:00', '2026-05-04T15:00', 'later', at(2026, 5, 4, 10));
      expect(find(out, 't')).toMatchObject({ alertAck: '2026-05-04T10:00', alertSnooze: '2026-05-04T15:00' });
      expect(answerAlert(out, 't', '2026-05-04T09:00', '2026-05-04T15:00', 'later', at(2026, 5, 4, 10))).toBe(out);
      const done = answerAlert(s, 't', '2026-05-04T10:00', '2026-05-04T15:00', 'done', at(2026, 5, 4, 10));
      expect(find(done, 't').done).toBe(true);
    });

    it('answering a repeating task closes or snoozes its occurrence', () => {
      let s = state({ categories: [list('a')], tasks: [task('t', 'a')] });
      s = setRepeat(s, 't', daily9);
      const skipped = answerAlert(s, 't', '2026-05-05T09:00', '2026-05-05T09:00', 'skip', at(2026, 5, 5, 9, 1));
      expect(find(skipped, 't').due).toBe('2026-05-06T09:00');
      expect((find(skipped, 't').repeat as { log: unknown[] }).log).toEqual([{ at: '2026-05-05T09:00', s: 'skipped' }]);
      const later = answerAlert(s, 't', '2026-05-05T09:00', '2026-05-05T09:00', 'later', at(2026, 5, 5, 9, 1), '2026-05-05T12:00');
      expect((find(later, 't').repeat as { snooze: string }).snooze).toBe('2026-05-05T12:00');
      expect(answerAlert(s, 't', '2026-05-05T09:00', '2026-05-03T09:00', 'done', at(2026, 5, 5, 9, 1))).toBe(s);
    });

    it('stopping alerts reaches a card note through its temporary task', () => {
      let s = state({ categories: [list('a', { defaultKey: 'clients' })], folders: [card('f', 'a', { client: {} })] });
      s = addDoc(s, 'n', 'f', 'call back');
      s = { ...s, journal: s.journal.map((j) => ({ ...j, due: '2026-05-06T10:00' })) };
      const out = stopAlerts(s, 'n');
      expect(out.journal[0].alertsOff).toBe(true);
      expect(out.tasks).toEqual([]);
    });

    it('skipRepeat closes an open occurrence as skipped', () => {
      let s = state({ categories: [list('a')], tasks: [task('t', 'a')] });
      s = setRepeat(s, 't', daily9);
      expect(find(skipRepeat(s, 't'), 't').due).toBe('2026-05-06T09:00');
    });
  });

  describe('rolling repetitions and recurring lists', () => {
    it('rolling keeps marks of passed occurrences and skips archived tasks', () => {
      const rep = { ...daily9, start: '2026-05-01' };
      const s = state({
        categories: [list('a')],
        tasks: [
          task('t', 'a', { repeat: rep as never, due: '2026-05-01T09:00', occ: { '2026-05-02T09:00': 'done' } }),
          task('arch', 'a', { repeat: rep as never, due: '2026-05-01T09:00', archivedAt: 'x' }),
        ],
      });
      const out = rollRepeats(s, at(2026, 5, 4, 10));
      const t = find(out, 't');
      expect(t.due).toBe('2026-05-04T09:00');
      expect((t.repeat as { log: { s: string }[] }).log.map((e) => e.s)).toEqual(['missed', 'done', 'missed']);
      expect(find(out, 'arch').due).toBe('2026-05-01T09:00');
      expect(rollRepeats(out, at(2026, 5, 4, 10))).toBe(out);
    });

    it('completing a recurring list closes its tasks until the next due, then they open again', () => {
      let s = state({ categories: [list('a', { recurring: true })], tasks: [task('p', 'a'), task('q', 'a', { alertSnooze: 'x' })] });
      s = {
        ...s,
        tasks: [...s.tasks, { ...task('an', 'a'), listAnchor: true, repeat: daily9 as never, due: '2026-05-04T09:00' } as Task],
      };
      s = completeList(s, 'a');
      expect(openTasks(s, 'a')).toEqual([]);
      expect(find(s, 'an').listClosedUntil).toBe('2026-05-05T09:00');
      expect(find(s, 'q').alertSnooze).toBeUndefined();
      const early = rollRepeats(s, at(2026, 5, 5, 8));
      expect(openTasks(early, 'a')).toEqual([]);
      const back = rollRepeats(s, at(2026, 5, 5, 9, 30));
      expect(openTasks(back, 'a').map((t) => t.id).sort()).toEqual(['p', 'q']);
      expect(find(back, 'an').listClosedUntil).toBeUndefined();
    });

    it('tasks of a procedure list cannot take their own due', () => {
      let s = state({ categories: [list('a', { recurring: true })], tasks: [task('p', 'a')] });
      s = { ...s, tasks: [...s.tasks, { ...task('an', 'a'), listAnchor: true, repeat: daily9 as never, due: '2026-05-05T09:00' } as Task] };
      expect(setDue(s, 'p', '2026-05-06T10:00')).toBe(s);
      expect(setRepeat(s, 'p', daily9)).toBe(s);
      const added = addTaskWithDue(s, 'a', 'x', '2026-05-06T10:00');
      expect(added.tasks.length).toBe(3);
      expect(added.tasks.at(-1)!.due).toBeUndefined();
    });

    it('createTask hands back the new id', () => {
      const r = createTask(state({ categories: [list('a')] }), 'a', 'x');
      expect(r.state.tasks[0].id).toBe(r.id);
    });
  });
});

describe('a done repetition that has not ended', () => {
  it('opens again at its next occurrence when rolled', () => {
    const s = state({
      categories: [list('a')],
      tasks: [task('t', 'a', { done: true, doneAt: '2026-05-01T10:00:00.000Z', due: '2026-05-01T09:00', repeat: { start: '2026-05-01', rules: [{ kind: 'day', times: ['09:00'] }] } as never })],
    });
    const out = rollRepeats(s, new Date(2026, 4, 1, 12));
    expect(out.tasks[0]).toMatchObject({ done: false, due: '2026-05-02T09:00' });
    expect(out.tasks[0].doneAt).toBeUndefined();
  });
});

describe('cut texts', () => {
  it('never split an emoji in two', () => {
    const title = 'x'.repeat(69) + '\u{1F600}' + 'y';
    expect(cleanTitle(title)).toBe('x'.repeat(69));
    const s = addUpdate(state({ categories: [list('a')], tasks: [task('t', 'a')] }), 't', 'u'.repeat(499) + '\u{1F600}');
    expect(s.tasks[0].updates![0].text).toBe('u'.repeat(499));
    expect(() => JSON.parse(JSON.stringify(cleanTitle(title)))).not.toThrow();
  });
});
