import { describe, expect, it } from 'vitest';
import { initialState } from '../store/initial';
import type { AppState, Task } from '../store/types';
import { fillFinanceModes, fixOldMineNames, removeOldListAnchors, runReadyRepairs } from './repairs';

function doc(parts: Partial<AppState>): AppState {
  return { ...initialState(), ...parts };
}
const task = (id: string, extra: Partial<Task>): Task => ({
  id, categoryId: 'inbox', text: '', important: false, done: false, createdAt: '2026-12-01T00:00:00.000Z', order: 0, ...extra,
});

describe('ready-time repairs', () => {
  it('gives bookkeeping lists their folder finance mode', () => {
    const s = doc({
      categories: [
        { id: 'a', defaultKey: 'econTrack', icon: 'x', order: 1, onHome: false },
        { id: 'b', defaultKey: 'econTrack', icon: 'x', order: 2, onHome: false },
        { id: 'c', defaultKey: 'econTrack', icon: 'x', order: 3, onHome: false, financeMode: 'personal' },
      ],
      groups: [{ id: 'g', name: '', builtinKey: 'clinic', listIds: ['a', 'c'], order: 0 }],
    });
    expect(fillFinanceModes(s).categories.map((c) => c.financeMode)).toEqual(['business', 'personal', 'personal']);
  });

  it('removes list anchors made before the cut-off only', () => {
    const s = doc({
      tasks: [
        task('old', { listAnchor: true, createdAt: '2026-11-30T11:59:59.999Z' }),
        task('new', { listAnchor: true, createdAt: '2026-11-30T12:00:00.000Z' }),
        task('plain', { createdAt: '2020-01-01T00:00:00.000Z' }),
      ],
    });
    expect(removeOldListAnchors(s).tasks.map((t) => t.id)).toEqual(['new', 'plain']);
  });

  it.each([
    ['My category', ''],
    ['My category  Team ', 'Team'],
    ['マイカテゴリ 2', '2'],
  ])('folder named %j becomes a user folder with suffix %j', (name, suffix) => {
    const s = doc({ groups: [{ id: 'g', name, listIds: [], order: 0 }] });
    expect(fixOldMineNames(s).groups[0]).toMatchObject({ builtinKey: 'mine', suffix, name: '' });
  });

  it('leaves other folders alone and returns the same document when nothing applies', () => {
    const s = doc({ groups: [{ id: 'g', name: 'My categoryX', listIds: [], order: 0 }] });
    expect(runReadyRepairs(s)).toBe(s);
  });
});
