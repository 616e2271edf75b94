import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { initialState } from './initial';
import type { AppState, Category, Task } from './types';
import { UndoStack, mergeList, mergeUndo, type UndoUpdate } from './undo';

const list = (id: string, name?: string, order = 0): Category => ({ id, name, icon: 'list', order, onHome: false });
const task = (id: string, text = id): Task => ({ id, categoryId: 'inbox', text, important: false, done: false, createdAt: '', order: 0 });

/** A tiny store: local changes record undo steps, remote ones do not. */
function harness(start: AppState = initialState()) {
  const stack = new UndoStack();
  let state = start;
  const apply = (fn: (s: AppState) => AppState, opts: { remote?: boolean; undo?: boolean } = {}) => {
    const prev = state;
    const next = fn(prev);
    if (next === prev) return;
    state = next;
    if (!opts.remote && opts.undo !== false) stack.record(prev, next);
  };
  const update: UndoUpdate = (fn, opts) => apply(fn, opts);
  return { stack, apply, update, get: () => state, undo: () => stack.undo(update), redo: () => stack.redo(update) };
}
const rename = (id: string, name: string) => (s: AppState): AppState => ({
  ...s, categories: s.categories.map((c) => (c.id === id ? { ...c, name } : c)),
});

describe('undo and redo', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it('undoing the second of two renames keeps the first', () => {
    const h = harness({ ...initialState(), categories: [list('a', 'A'), list('b', 'B')] });
    h.apply(rename('a', 'A2'));
    h.apply(rename('b', 'B2'));
    h.undo();
    expect(h.get().categories.map((c) => c.name)).toEqual(['A2', 'B']);
  });

  it('a deleted task comes back at its old position; redo deletes it again', () => {
    const h = harness({ ...initialState(), tasks: [task('1'), task('2'), task('3')] });
    h.apply((s) => ({ ...s, tasks: s.tasks.filter((t) => t.id !== '2') }));
    h.apply((s) => ({ ...s, tasks: [...s.tasks, task('4')] }), { remote: true });
    h.undo();
    expect(h.get().tasks.map((t) => t.id)).toEqual(['1', '2', '3', '4']);
    h.redo();
    expect(h.get().tasks.map((t) => t.id)).toEqual(['1', '3', '4']);
  });

  it.each([
    ['nothing reordered since: the old order returns', false, ['a', 'b', 'c']],
    ['another reorder since: the later order stays', true, ['b', 'c', 'a']],
  ])('undo of a reorder, %s', (_n, reorderedSince, want) => {
    const h = harness({ ...initialState(), categories: [list('a'), list('b'), list('c')] });
    const order = (ids: string[]) => (s: AppState) => ({ ...s, categories: ids.map((id) => s.categories.find((c) => c.id === id)!) });
    h.apply(order(['c', 'b', 'a']));
    if (reorderedSince) h.apply(order(['b', 'c', 'a']), { remote: true });
    h.apply(rename('x', 'none'), { remote: true }); // a no-op elsewhere
    h.stack.undo(h.update);
    expect(h.get().categories.map((c) => c.id)).toEqual(want);
  });

  it("undo of a created list keeps another device's later changes", () => {
    const h = harness({ ...initialState(), tasks: [task('t1')] });
    h.apply((s) => ({ ...s, categories: [list('new', 'N'), ...s.categories] }));
    h.apply((s) => ({ ...s, tasks: s.tasks.map((t) => ({ ...t, text: 'edited elsewhere' })), journal: [{ id: 'j' }] }), { remote: true });
    h.undo();
    expect(h.get().categories.map((c) => c.id)).toEqual(['inbox']);
    expect(h.get().tasks[0].text).toBe('edited elsewhere');
    expect(h.get().journal).toEqual([{ id: 'j' }]);
    h.redo();
    expect(h.get().categories.map((c) => c.id)).toEqual(['new', 'inbox']);
    expect(h.get().tasks[0].text).toBe('edited elsewhere');
  });

  it('keeps ten steps; an eleventh drops the oldest; a new change empties redo', () => {
    const h = harness();
    for (let i = 1; i <= 11; i++) h.apply((s) => ({ ...s, settings: { ...s.settings, name: 'n' + i } }));
    expect(h.stack.count).toBe(10);
    while (h.undo());
    expect(h.get().settings.name).toBe('n1');
    expect(h.stack.redoCount).toBe(10);
    h.redo();
    h.apply((s) => ({ ...s, settings: { ...s.settings, reminderTime: '08:00' } }));
    expect(h.stack.redoCount).toBe(0);
  });

  it('undo of a settings change restores only the changed keys and removes added ones', () => {
    const h = harness();
    h.apply((s) => ({ ...s, settings: { ...s.settings, gender: 'f', name: 'Dana' } }));
    h.apply((s) => ({ ...s, settings: { ...s.settings, background: 'blue' } }), { remote: true });
    h.undo();
    expect(h.get().settings.gender).toBeUndefined();
    expect('gender' in h.get().settings).toBe(false);
    expect(h.get().settings.name).toBe('');
    expect(h.get().settings.background).toBe('blue');
  });

  it('ignores a step with no change and the same step twice', () => {
    const h = harness();
    const s0 = h.get();
    h.stack.record(s0, s0);
    const s1 = { ...s0 };
    h.stack.record(s0, s1);
    h.stack.record(s0, s1);
    expect(h.stack.count).toBe(1);
  });

  it('notifies listeners on the next turn, not at once', async () => {
    const h = harness();
    const seen = vi.fn();
    h.stack.subscribe(seen);
    h.apply(rename('inbox', 'x'));
    expect(seen).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(0);
    expect(seen).toHaveBeenCalledTimes(1);
  });

  it('external steps call their own undo and redo', () => {
    const h = harness();
    const calls: string[] = [];
    h.stack.recordExternal(h.get(), { undo: () => calls.push('u'), redo: () => calls.push('r') });
    h.undo();
    h.redo();
    expect(calls).toEqual(['u', 'r']);
    expect(h.get()).toBe(h.get());
  });

  it.each([
    ['a wide location is restored', { tab: 'folders', stack: [{ id: 'g1' }] }, '/', [['wide', 'folders']]],
    ['a narrow step on another screen navigates there', null, '/settings', [['go', '/settings']]],
  ])('returning to the screen: %s', (_n, wide, path, want) => {
    const h = harness();
    const went: unknown[][] = [];
    h.stack.setNavigator({ wide: () => wide, restoreWide: (l) => went.push(['wide', l.tab]), navigate: (p) => went.push(['go', p]) });
    h.stack.setPath(path);
    h.apply(rename('inbox', 'x'));
    h.stack.setPath('/');
    h.undo();
    expect(went).toEqual(want);
  });

  it('clear empties both lists', () => {
    const h = harness();
    h.apply(rename('inbox', 'x'));
    h.apply(rename('inbox', 'y'));
    h.undo();
    h.stack.clear();
    expect([h.stack.count, h.stack.redoCount]).toEqual([0, 0]);
  });
});

describe('merging a step out of the current document', () => {
  it('keeps the current list when the step did not touch it', () => {
    const cur = [task('1')];
    const b = [task('x')];
    expect(mergeList(cur, b, b)).toBe(cur);
  });
  it('returns the old list when nothing changed since', () => {
    const b = [task('1')];
    const a = [task('2')];
    expect(mergeList(a, b, a)).toBe(b);
  });
  it('a later change to the same record is overwritten by the old value', () => {
    const t1 = task('1', 'old');
    const t1b = task('1', 'step');
    const cur = [task('1', 'later')];
    expect(mergeList(cur, [t1], [t1b])[0].text).toBe('old');
  });
  it('re-inserts a deleted record at the end when the list has become shorter', () => {
    const b = [task('1'), task('2'), task('3')];
    const a = [task('1'), task('2')];
    expect(mergeList([], b, a).map((t) => t.id)).toEqual(['3']);
  });
  it('treats absent collections as empty and leaves untouched ones absent', () => {
    const before = initialState();
    const after = { ...before, cores: [{ id: 'q', name: 'Q', order: 0, cabinetIds: [], groupIds: [], listIds: [] }] };
    const out = mergeUndo(after, before, after);
    expect(out.cores).toEqual([]);
    const same = mergeUndo(before, before, { ...before });
    expect(same).toBe(before);
  });
});
