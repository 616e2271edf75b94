import { describe, expect, it } from 'vitest';
import { initialState } from '../store/initial';
import type { AppState, ShareMember, ShareRecord } from '../store/types';
import { blockedShares, detachShare, dropShare, keepOthersShares, setShares, applyCabinetShares } from './attach';
import { cabinetSyncPlan, childShareId, listSharePlan } from './nested';

const ME = 'me';
const member = (uid: string, role: ShareMember['role'], extra: Partial<ShareMember> = {}): ShareMember => ({ uid, role, name: uid, email: uid + '@x.org', ...extra });
function share(id: string, kind: string, rootId: string, owner: string, members: ShareMember[], extra: Partial<ShareRecord> = {}): ShareRecord {
  return { id, kind, rootId, owner, role: members.find((m) => m.uid === ME)?.role ?? 'view', members, admins: [], ...extra };
}
function state(over: Partial<AppState> = {}): AppState {
  const s = initialState();
  return {
    ...s,
    categories: [...s.categories, { id: 'L1', name: 'One', order: 2 }, { id: 'L2', name: 'Two', order: 3 }] as AppState['categories'],
    groups: [{ id: 'G1', name: 'Home', listIds: ['L1'], order: 1 }, { id: 'G2', name: 'Work', listIds: ['L2'], order: 2 }],
    cabinets: [{ id: 'K', name: 'Life', order: 0, groupIds: ['G1', 'G2'], shareId: 'P' }],
    ...over,
  };
}
const drawerShare = (members: ShareMember[], kids: Record<string, string> = {}) =>
  share('P', 'cabinet', 'K', ME, [member(ME, 'owner'), ...members], { cab: { name: 'Life', groupIds: ['G1', 'G2'], kids } });

describe('the drawer plan of the owner', () => {
  it.each([
    ['a folder without a share gets a child', [], ['create:P_G1', 'create:P_G2']],
    ['a member of the drawer is passed down with the drawer role', [member('bo', 'view')], ['create:P_G1', 'create:P_G2']],
  ])('%s', (_n, members, want) => {
    const ops = cabinetSyncPlan(state({ shares: [drawerShare(members)] }), ME);
    expect(ops.filter((o) => o.op === 'create').map((o) => o.op + ':' + o.shareId)).toEqual(want);
  });

  it('adds members to children up to ten, fixes roles it passed down, and names the children in the metadata', () => {
    const nine = Array.from({ length: 8 }, (_, i) => member('m' + i, 'edit'));
    const s = state({
      groups: [{ id: 'G1', name: 'Home', listIds: ['L1'], order: 1, shareId: 'P_G1' }, { id: 'G2', name: 'Work', listIds: ['L2'], order: 2, shareId: 'P_G2' }],
      shares: [
        drawerShare([member('a', 'edit'), member('b', 'view')]),
        share('P_G1', 'group', 'G1', ME, [member(ME, 'owner'), ...nine], { parent: 'P' }),
        share('P_G2', 'group', 'G2', ME, [member(ME, 'owner'), member('b', 'edit', { auto: 'P' })], { parent: 'P' }),
      ],
    });
    const ops = cabinetSyncPlan(s, ME).map((o) => [o.op, o.shareId, 'uid' in o ? o.uid : 'member' in o ? o.member.uid : '', 'role' in o ? o.role : 'member' in o ? o.member.role : ''].join(' '));
    expect(ops).toEqual(['add P_G1 a edit', 'add P_G2 a edit', 'role P_G2 b view', 'meta P  ']);
  });

  it('takes a member who left the drawer out of its children, stops a child moved out alone, keeps own invitations', () => {
    const s = state({
      cabinets: [{ id: 'K', name: 'Life', order: 0, groupIds: ['G1'], shareId: 'P' }],
      groups: [{ id: 'G1', name: 'Home', listIds: ['L1'], order: 1, shareId: 'P_G1' }, { id: 'G2', name: 'Work', listIds: ['L2'], order: 2, shareId: 'P_G2' }],
      shares: [
        share('P', 'cabinet', 'K', ME, [member(ME, 'owner')], { cab: { name: 'Life', groupIds: ['G1'], kids: { G1: 'P_G1' } } }),
        share('P_G1', 'group', 'G1', ME, [member(ME, 'owner'), member('gone', 'edit', { auto: 'P' }), member('own', 'edit')], { parent: 'P' }),
        share('P_G2', 'group', 'G2', ME, [member(ME, 'owner')], { parent: 'P' }),
      ],
    });
    expect(cabinetSyncPlan(s, ME).map((o) => o.op + ' ' + o.shareId + ('uid' in o ? ' ' + o.uid : ''))).toEqual(['remove P_G1 gone', 'stop P_G2']);
  });
});

describe('the drawer plan of a member', () => {
  it('joins every child it lacks with its role, and leaves a child whose drawer it left', () => {
    const s = state({
      cabinets: [],
      shares: [
        share('P', 'cabinet', 'K', 'ann', [member('ann', 'owner'), member(ME, 'view')], { cab: { name: 'Life', groupIds: ['G1', 'G2'], kids: { G1: 'P_G1', G2: 'P_G2' } } }),
        share('P_G1', 'group', 'G1', 'ann', [member('ann', 'owner'), member(ME, 'view', { auto: 'P' })], { parent: 'P' }),
        share('Q_G9', 'group', 'G9', 'ann', [member('ann', 'owner'), member(ME, 'edit', { auto: 'Q' })], { parent: 'Q' }),
      ],
    });
    expect(cabinetSyncPlan(s, ME)).toEqual([{ op: 'join', shareId: 'P_G2', parent: 'P', role: 'view' }, { op: 'leave', shareId: 'Q_G9' }]);
    expect(childShareId('P', 'a/b')).toBe('P_a_b');
  });
});

describe('attaching shares', () => {
  const others = (id: string, kind: string, root: string) => share(id, kind, root, 'ann', [member('ann', 'owner'), member(ME, 'edit')]);
  it.each([
    ['the inbox is never shared in', others('S', 'list', 'inbox'), true],
    ['a list of mine with the same id', others('S', 'list', 'L1'), true],
    ['a folder of mine with the same id', others('S', 'group', 'G1'), true],
    ['a new list', others('S', 'list', 'L9'), false],
    ['a share of mine I created', share('S', 'list', 'L1', ME, [member(ME, 'owner')]), false],
  ])('refuses %s: %s', (_n, sh, refused) => {
    expect(blockedShares(state({ cabinets: [] }), [sh]).has('S')).toBe(refused);
  });

  it('builds the drawer of a member from the metadata, keeps its order, and drops it with the share', () => {
    const sh = share('P', 'cabinet', 'K', 'ann', [member('ann', 'owner'), member(ME, 'edit')], { cab: { name: 'Life', groupIds: ['G1', 'G2'], kids: {} } });
    const s = setShares(state({ cabinets: [{ id: 'X', name: 'Mine', order: -2, groupIds: [] }] }), [sh]);
    expect(s.cabinets.find((k) => k.id === 'K')).toMatchObject({ name: 'Life', groupIds: ['G1', 'G2'], shareId: 'P', order: -3 });
    const reordered = { ...s, cabinets: s.cabinets.map((k) => (k.id === 'K' ? { ...k, groupIds: ['G2', 'G1'] } : k)) };
    expect(applyCabinetShares(reordered, [sh])).toBe(reordered);
    expect(dropShare(s, 'P').cabinets.map((k) => k.id)).toEqual(['X']);
  });

  it('a list share whose list now travels in a shared folder is detached, not dropped', () => {
    const list = others('SL', 'list', 'L1');
    const folder = others('SG', 'group', 'G3');
    // Both already attached here; then the list share goes while the folder share holds the list.
    const s1 = setShares(state({ cabinets: [], groups: [...state().groups, { id: 'G3', name: 'F', listIds: ['L1'], order: 3, shareId: 'SG' }], shares: [list, folder] }), [list, folder]);
    expect(s1.categories.find((c) => c.id === 'L1')?.shareId).toBe('SL');
    const s2 = setShares(s1, [folder]);
    expect(s2.categories.find((c) => c.id === 'L1')).toBeDefined();
    expect(s2.groups.find((g) => g.id === 'G1')?.listIds).toEqual([]);
  });

  it('leaving keeps my records when the share was mine, and a reset keeps only others’ shares', () => {
    const base = state({ cabinets: [], tasks: [{ id: 't1', categoryId: 'L1', text: 'a' }, { id: 't2', categoryId: 'L2', text: 'b' }] as AppState['tasks'] });
    const both = [share('MY', 'list', 'L1', ME, [member(ME, 'owner'), member('bo', 'edit')]), others('TH', 'list', 'L2')];
    const s = setShares({ ...base, shares: both }, both);
    expect(detachShare(s, 'MY').tasks.map((t) => t.id)).toEqual(['t1', 't2']);
    expect(dropShare(s, 'TH').tasks.map((t) => t.id)).toEqual(['t1']);
    const fresh = keepOthersShares(s, initialState());
    expect(fresh.shares!.map((x) => x.id)).toEqual(['TH']);
    expect(fresh.tasks.map((t) => t.id)).toEqual(['t2']);
    expect(fresh.categories.some((c) => c.id === 'L2') && !fresh.categories.some((c) => c.id === 'L1')).toBe(true);
  });
});

describe('list shares inside a shared folder', () => {
  it('pass the folder’s members to the list share and take those who left the folder out', () => {
    const s = state({
      cabinets: [],
      groups: [{ id: 'G1', name: 'Home', listIds: ['L1'], order: 1, shareId: 'F' }],
      categories: [...state().categories.map((c) => (c.id === 'L1' ? { ...c, shareId: 'LS' } : c))],
      shares: [
        share('F', 'group', 'G1', ME, [member(ME, 'owner'), member('bo', 'view'), member('cy', 'edit')]),
        share('LS', 'list', 'L1', ME, [member(ME, 'owner'), member('cy', 'edit', { auto: 'F' }), member('gone', 'edit', { auto: 'F' }), member('own', 'edit')]),
      ],
    });
    expect(listSharePlan(s, ME).map((o) => [o.op, 'uid' in o ? o.uid : 'member' in o ? o.member.uid + ':' + o.member.role : ''].join(' '))).toEqual(['remove gone', 'add bo:view']);
  });
});
