import { afterEach, describe, expect, it, vi } from 'vitest';
import { alertQueue, finishAlert, resetAlerts } from '../alerts/queue';
import { group, list, state } from '../organizer/fixture';
import type { AppState, Cabinet, ShareRecord } from '../store/types';
import { cabinetMovePlan, moveGroupToCabinetChecked } from './cabinetMove';

const drawer = (id: string, groupIds: string[], shareId?: string): Cabinet => ({ id, name: 'D' + id, order: 0, groupIds, ...(shareId ? { shareId } : {}) });
const share = (id: string, role: ShareRecord['role'], extra: Partial<ShareRecord> = {}): ShareRecord => ({ id, kind: 'cabinet', rootId: id, role, ...extra });

function doc(p: { from?: string; to?: string; shares?: ShareRecord[]; groupShare?: string }): AppState {
  return state({
    categories: [list('l')],
    groups: [group('g', ['l'], p.groupShare ? { shareId: p.groupShare } : {})],
    cabinets: [drawer('a', ['g'], p.from), drawer('b', [], p.to)],
    shares: p.shares ?? [],
  });
}

describe('the move plan of a folder between drawers', () => {
  it.each([
    ['into the drawer it is in', doc({}), 'a', { empty: true }],
    ['out of a plain drawer', doc({}), 'b', { shared: false }],
    ['into a drawer shared by someone else', doc({ to: 's', shares: [share('s', 'edit')] }), 'b', { blocked: 'owner' }],
    ['out of a drawer shared by someone else', doc({ from: 's', shares: [share('s', 'view')] }), 'b', { blocked: 'owner' }],
    ['a folder shared to me into my shared drawer', doc({ to: 's', groupShare: 'f', shares: [share('s', 'owner'), share('f', 'edit', { kind: 'group' })] }), 'b', { blocked: 'others' }],
    ['out of my shared drawer', doc({ from: 's', shares: [share('s', 'owner')] }), 'b', { shared: true }],
    ['my child share under my shared drawer', doc({ from: 's', groupShare: 'c', shares: [share('s', 'owner'), share('c', 'owner', { kind: 'group', parent: 's', members: [{ uid: 'u', role: 'edit', auto: 's' }] })] }), null, { shared: true, stopChildShare: 'c' }],
    ['my own folder share with a member of its own', doc({ from: 's', groupShare: 'c', shares: [share('s', 'owner'), share('c', 'owner', { kind: 'group', parent: 's', members: [{ uid: 'u', role: 'edit' }] })] }), null, { shared: true, keepOwnShare: true }],
  ] as const)('%s', (_n, s, target, want) => {
    expect(cabinetMovePlan(s, 'g', target)).toEqual(want);
  });
});

describe('the checked move', () => {
  afterEach(() => resetAlerts());
  const ctx = (s: AppState) => {
    const box = { s };
    return {
      box,
      c: { state: s, update: (fn: (x: AppState) => AppState) => ((box.s = fn(box.s)), true), t: (k: string) => k, names: { folder: 'F', drawer: () => 'D' } },
    };
  };

  it('moves at once out of a plain drawer', () => {
    const { box, c } = ctx(doc({}));
    const done = vi.fn();
    moveGroupToCabinetChecked(c, 'g', 'b', done);
    expect(box.s.cabinets.map((k) => k.groupIds)).toEqual([[], ['g']]);
    expect(done).toHaveBeenCalledOnce();
  });

  it('asks before leaving a shared drawer, and moves only on confirming', () => {
    const { box, c } = ctx(doc({ from: 's', shares: [share('s', 'owner')] }));
    moveGroupToCabinetChecked(c, 'g', 'b');
    const a = alertQueue()[0];
    expect([a.title, a.message]).toEqual(['cabinetShare.leaveTitle', 'cabinetShare.leaveBody']);
    expect(box.s.cabinets[0].groupIds).toEqual(['g']);
    finishAlert(a.id, a.buttons[1]);
    expect(box.s.cabinets.map((k) => k.groupIds)).toEqual([[], ['g']]);
  });

  it('refuses a non-owner and changes nothing', () => {
    const { box, c } = ctx(doc({ to: 's', shares: [share('s', 'edit')] }));
    const before = box.s;
    moveGroupToCabinetChecked(c, 'g', 'b');
    expect(alertQueue()[0].message).toBe('cabinetShare.ownerOnlyMove');
    expect(box.s).toBe(before);
  });
});
