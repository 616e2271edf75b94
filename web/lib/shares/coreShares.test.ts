import { describe, expect, it } from 'vitest';
import { initialState } from '../store/initial';
import type { AppState, ShareMember, ShareRecord } from '../store/types';
import { coreChildShareId, coreSyncPlan, orderCores } from './coreShares';
import type { ShareOp } from './nested';

const ME = 'me';
const member = (uid: string, role: ShareMember['role'], extra: Partial<ShareMember> = {}): ShareMember => ({ uid, role, name: uid, email: uid + '@x.org', ...extra });
function share(id: string, kind: string, rootId: string, owner: string, members: ShareMember[], extra: Partial<ShareRecord> = {}): ShareRecord {
  return { id, kind, rootId, owner, role: members.find((m) => m.uid === ME)?.role ?? 'view', members, admins: [], ...extra };
}
// A core holding a drawer (with folder G1), a loose folder G2 (with list L2), a loose list L3, a list of G2 and the inbox.
function state(over: Partial<AppState> = {}): AppState {
  const s = initialState();
  return {
    ...s,
    categories: [...s.categories, { id: 'L1', name: 'One', order: 2 }, { id: 'L2', name: 'Two', order: 3 }, { id: 'L3', name: 'Three', order: 4 }] as AppState['categories'],
    groups: [{ id: 'G1', name: 'Home', listIds: ['L1'], order: 1 }, { id: 'G2', name: 'Work', listIds: ['L2'], order: 2 }],
    cabinets: [{ id: 'K', name: 'Life', order: 0, groupIds: ['G1'] }],
    cores: [{ id: 'C', name: 'All', order: 0, cabinetIds: ['K'], groupIds: ['G1', 'G2'], listIds: ['L2', 'L3', 'inbox'] }],
    ...over,
  };
}
const coreShare = (members: ShareMember[] = [], meta?: ShareRecord['core']) =>
  share('Q', 'group', 'C', ME, [member(ME, 'owner'), ...members], { core: meta ?? { ids: [], kids: {} } });
const names = (ops: ShareOp[]) => ops.map((o) => o.op + ':' + o.shareId + ('uid' in o ? ':' + o.uid : '') + ('member' in o ? ':' + o.member.uid : ''));

describe('the core plan of the owner', () => {
  it('creates one child per drawer, loose folder and loose list, and names them in the metadata', () => {
    const ops = coreSyncPlan(state({ shares: [coreShare()] }), ME);
    expect(names(ops)).toEqual(['ccreate:Q_kK', 'ccreate:Q_gG2', 'ccreate:Q_lL3', 'cmeta:Q']);
    const drawer = ops[0] as Extract<ShareOp, { op: 'ccreate' }>;
    expect(drawer).toMatchObject({ kind: 'k', rootId: 'K', parent: 'Q', cab: { name: 'Life', groupIds: ['G1'], kids: {} } });
    // G1 sits in the drawer and L2 in the folder: they travel with those.
    expect((ops[3] as Extract<ShareOp, { op: 'cmeta' }>).meta).toEqual({ ids: ['K', 'G2', 'L3'], kids: {} });
    expect(coreChildShareId('Q', 'g', 'a/b')).toBe('Q_ga_b');
  });

  it('records its children, passes members down with the core role, and sends nothing once all agrees', () => {
    const kids = { K: 'Q_kK', G2: 'Q_gG2', L3: 'Q_lL3' };
    const children = [
      share('Q_kK', 'cabinet', 'K', ME, [member(ME, 'owner')], { parent: 'Q', cab: { name: 'Life', groupIds: ['G1'], kids: {} } }),
      share('Q_gG2', 'group', 'G2', ME, [member(ME, 'owner'), member('bo', 'edit', { auto: 'Q' })], { parent: 'Q' }),
      share('Q_lL3', 'list', 'L3', ME, [member(ME, 'owner'), member('bo', 'view')], { parent: 'Q' }),
    ];
    const s = state({
      cabinets: [{ id: 'K', name: 'Life', order: 0, groupIds: ['G1'], shareId: 'Q_kK' }],
      groups: [{ id: 'G1', name: 'Home', listIds: ['L1'], order: 1 }, { id: 'G2', name: 'Work', listIds: ['L2'], order: 2, shareId: 'Q_gG2' }],
      categories: [...state().categories.map((c) => (c.id === 'L3' ? { ...c, shareId: 'Q_lL3' } : c))],
      shares: [coreShare([member('bo', 'view')], { ids: ['K', 'G2', 'L3'], kids }), ...children],
    });
    // A viewer of the core: added to the drawer child, the edit role it was passed fixed; a hand-made viewer entry stays.
    expect(names(coreSyncPlan(s, ME))).toEqual(['add:Q_kK:bo', 'role:Q_gG2:bo']);
    const editor = { ...s, shares: [coreShare([member('bo', 'edit')], { ids: ['K', 'G2', 'L3'], kids }), ...children] };
    // An editor of the core lifts a hand-made viewer entry to edit.
    expect(names(coreSyncPlan(editor, ME))).toEqual(['add:Q_kK:bo', 'role:Q_lL3:bo']);
  });

  it('leaves out what someone else shares', () => {
    const s = state({
      categories: [...state().categories.map((c) => (c.id === 'L3' ? { ...c, shareId: 'T' } : c))],
      shares: [coreShare(), share('T', 'list', 'L3', 'ann', [member('ann', 'owner'), member(ME, 'edit')])],
    });
    expect(names(coreSyncPlan(s, ME))).toEqual(['ccreate:Q_kK', 'ccreate:Q_gG2', 'cmeta:Q']);
  });
});

describe('the core plan of a member and the orphans', () => {
  it('joins every child the core names that this device lacks, with the role it has in the core', () => {
    const theirs = share('Q', 'group', 'C', 'ann', [member('ann', 'owner'), member(ME, 'view')], { core: { ids: ['K', 'L3'], kids: { K: 'Q_kK', L3: 'Q_lL3' } } });
    const have = share('Q_lL3', 'list', 'L3', 'ann', [member('ann', 'owner'), member(ME, 'view', { auto: 'Q' })], { parent: 'Q' });
    const ops = coreSyncPlan(state({ cores: [], shares: [theirs, have] }), ME);
    expect(ops).toEqual([{ op: 'join', shareId: 'Q_kK', parent: 'Q', role: 'view' }]);
  });

  it('lets go of members and children the core no longer holds', () => {
    const s = state({
      cores: [{ id: 'C', name: 'All', order: 0, cabinetIds: [], groupIds: [], listIds: ['L3'] }],
      shares: [
        coreShare([member('bo', 'edit')], { ids: ['L3'], kids: {} }),
        // The folder left the core: its member from the core goes; alone, the child stops.
        share('Q_gG2', 'group', 'G2', ME, [member(ME, 'owner'), member('bo', 'edit', { auto: 'Q' })], { parent: 'Q' }),
        share('Q_lL9', 'list', 'L9', ME, [member(ME, 'owner')], { parent: 'Q' }),
        // A drawer child whose core share is gone.
        share('Q_kK', 'cabinet', 'K', ME, [member(ME, 'owner'), member('cy', 'edit', { auto: 'Gone' })], { parent: 'Gone' }),
      ],
    });
    const ops = names(coreSyncPlan(s, ME));
    expect(ops).toContain('remove:Q_gG2:bo');
    expect(ops).toContain('stop:Q_lL9');
    expect(ops).toContain('remove:Q_kK:cy');
    expect(ops).not.toContain('stop:Q_gG2');
  });

  it('gives cores without an order one below the lowest', () => {
    const s = state({ cores: [{ id: 'A', name: 'A', order: -2, cabinetIds: [], groupIds: [], listIds: [] }, { id: 'B', name: 'B', order: NaN, cabinetIds: [], groupIds: [], listIds: [] }, { id: 'D', name: 'D', cabinetIds: [], groupIds: [], listIds: [] } as never] });
    expect(orderCores(s).cores!.map((c) => c.order)).toEqual([-2, -3, -4]);
    const fine = state();
    expect(orderCores(fine)).toBe(fine);
  });
});
