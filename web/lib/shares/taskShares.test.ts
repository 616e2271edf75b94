import { describe, expect, it } from 'vitest';
import { initialState } from '../store/initial';
import type { AppState, Task } from '../store/types';
import { toDocs } from '../sync/docs';
import { sharedTasks, taskShareId, unwrapTask, wrapTaskForShare } from './taskShares';

const task = (id: string, categoryId: string, createdAt: string): Task =>
  ({ id, categoryId, text: id, done: false, important: false, createdAt, order: 0 }) as Task;

function state(): AppState {
  const s = initialState();
  s.categories.push({ id: 'L', name: 'Errands', icon: 'list', order: 7, onHome: true });
  s.tasks.push(task('t1', 'L', '2026-01-01T00:00:00Z'), task('t2', 'L', '2026-02-01T00:00:00Z'));
  return s;
}

describe('sharing one task through a wrapper list', () => {
  it('adds a hidden wrapper above every list and points the task at it; the task keeps its list', () => {
    const s = wrapTaskForShare(state(), 't1', 'W', 'x'.repeat(100));
    const w = s.categories.find((c) => c.id === 'W')!;
    expect(w).toMatchObject({ hidden: true, onHome: false, taskShare: 't1', icon: 'checkbox-outline', order: 8 });
    expect(w.name).toHaveLength(80);
    expect(s.tasks.find((t) => t.id === 't1')).toMatchObject({ categoryId: 'L', shareCat: 'W' });
  });

  it('does nothing for a missing task or one already wrapped', () => {
    const once = wrapTaskForShare(state(), 't1', 'W', 'a');
    expect(wrapTaskForShare(once, 't1', 'W2', 'a')).toBe(once);
    const s = state();
    expect(wrapTaskForShare(s, 'nope', 'W', 'a')).toBe(s);
  });

  it('travels in the share as a task of the wrapper, and counts as shared only while the share exists', () => {
    let s = wrapTaskForShare(state(), 't1', 'W', 'a');
    expect(sharedTasks(s)).toEqual([]);
    s = { ...s, shares: [{ id: 'S', kind: 'list', rootId: 'W', role: 'owner', owner: 'me', task: 't1' }] };
    s = { ...s, categories: s.categories.map((c) => (c.id === 'W' ? { ...c, shareId: 'S' } : c)) };
    expect(sharedTasks(s).map((t) => t.id)).toEqual(['t1']);
    expect(taskShareId(s, s.tasks.find((t) => t.id === 't1')!)).toBe('S');
    expect(taskShareId(s, s.tasks.find((t) => t.id === 't2')!)).toBeUndefined();
    const doc = JSON.parse(toDocs(s).shares.get('S')!.get('tasks~t1')!);
    // The owner's own list stays personal; in the share the task sits in the wrapper.
    expect(doc.categoryId).toBe('W');
    expect(toDocs(s).user.has('tasks~t1')).toBe(false);
  });

  it('unwraps: the wrapper goes and the task loses its mark; an ordinary list of that id stays', () => {
    const s = unwrapTask(wrapTaskForShare(state(), 't1', 'W', 'a'), 'W');
    expect(s.categories.some((c) => c.id === 'W')).toBe(false);
    expect(s.tasks.find((t) => t.id === 't1')!.shareCat).toBeUndefined();
    const plain = state();
    expect(unwrapTask(plain, 'L').categories.some((c) => c.id === 'L')).toBe(true);
  });
});
