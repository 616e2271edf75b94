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
        // no readable creation time: not known to be old, so it stays
        task('unknown', { listAnchor: true, createdAt: '' }),
      ],
    });
    expect(removeOldListAnchors(s).tasks.map((t) => t.id)).toEqual(['new', 'plain', 'unknown']);
  });

  it.each([
    ['a clock after the cut-off removes the old anchor', '2026-12-27T10:00:00.000Z', ['new']],
    ['a clock before the cut-off keeps every anchor', '2026-06-01T10:00:00.000Z', ['old', 'new']],
  ])('%s', (_name, now, kept) => {
    const s = doc({
      tasks: [
        task('old', { listAnchor: true, createdAt: '2026-05-31T09:00:00.000Z' }),
        task('new', { listAnchor: true, createdAt: '2026-12-01T00:00:00.000Z' }),
      ],
    });
    expect(removeOldListAnchors(s, Date.parse(now)).tasks.map((t) => t.id)).toEqual(kept);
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
