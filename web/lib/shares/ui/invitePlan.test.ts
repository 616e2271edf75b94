import { describe, expect, it } from 'vitest';
import { initialState } from '../../store/initial';
import type { AppState, Category, ShareMember } from '../../store/types';
import { allowedRoles, dialogShare, inviteRefusal, type InviteAsk } from './invitePlan';

const list = (id: string, extra: Partial<Category> = {}): Category => ({ id, name: id, icon: 'list', order: 0, onHome: false, ...extra });
const member = (uid: string, email: string): ShareMember => ({ uid, role: 'edit', email, name: uid });

function state(): AppState {
  const s = initialState();
  const nine = Array.from({ length: 9 }, (_, i) => member('u' + i, `u${i}@x.org`));
  s.shares = [
    { id: 'mine', kind: 'group', rootId: 'G', role: 'owner', owner: 'me', members: [member('me', 'me@x.org'), member('bea', 'bea@x.org')] },
    { id: 'full', kind: 'list', rootId: 'F', role: 'owner', owner: 'me', members: [member('me', 'me@x.org'), ...nine] },
    { id: 'theirs', kind: 'list', rootId: 'T', role: 'edit', owner: 'ann', members: [member('ann', 'ann@x.org'), member('me', 'me@x.org')] },
  ];
  s.categories.push(list('A'), list('F', { shareId: 'full' }), list('T', { shareId: 'theirs' }), list('B'));
  s.groups.push(
    { id: 'G', name: 'G', listIds: ['A'], order: 0, shareId: 'mine' },
    { id: 'H', name: 'H', listIds: ['B', 'T'], order: 1 },
    { id: 'P', name: 'P', listIds: ['B'], order: 2 },
  );
  s.cabinets = [
    { id: 'K', name: 'K', order: 0, groupIds: ['P', 'H'] },
    { id: 'J', name: 'J', order: 1, groupIds: ['P', 'G'] },
  ];
  const task = (id: string, categoryId: string) => ({ id, categoryId, text: id + '\nmore', done: false, important: false, createdAt: '2026-01-01T00:00:00Z', order: 0 });
  s.tasks.push(task('tA', 'A'), task('tB', 'B'), task('tI', 'inbox'));
  return s;
}

describe('what the share dialog refuses before writing', () => {
  const rows: [string, Omit<InviteAsk, 'myEmail'>, string][] = [
    ['a malformed address', { kind: 'list', id: 'B', email: 'bea@x' }, 'emailInvite.badEmail'],
    ['my own address, in other letters', { kind: 'list', id: 'B', email: ' ME@X.org ' }, 'emailInvite.already'],
    ['a member’s address', { kind: 'group', id: 'G', email: 'Bea@x.org' }, 'emailInvite.already'],
    ['the inbox list', { kind: 'list', id: 'inbox', email: 'cy@x.org' }, 'skip'],
    ['an 11th member', { kind: 'list', id: 'F', email: 'cy@x.org' }, 'share.full'],
    ['an 11th member by link', { kind: 'list', id: 'F' }, 'share.full'],
    ['a folder holding a list someone else shares', { kind: 'group', id: 'H', email: 'cy@x.org' }, 'share.conflictOthers'],
    ['a drawer holding such a folder', { kind: 'cabinet', id: 'K', email: 'cy@x.org' }, 'cabinetShare.conflictOthers'],
    ['a drawer holding only my own shares', { kind: 'cabinet', id: 'J', email: 'cy@x.org' }, 'cy@x.org'],
    ['a plain list', { kind: 'list', id: 'B', email: 'Cy@X.org' }, 'cy@x.org'],
    ['a plain list by link', { kind: 'list', id: 'B' }, 'link'],
    ['a list of my shared folder', { kind: 'list', id: 'A', email: 'cy@x.org' }, 'cy@x.org'],
    ['a task of a shared list', { kind: 'task', id: 'tA', email: 'cy@x.org' }, 'taskx.inShared'],
    ['a task of a plain list', { kind: 'task', id: 'tB', email: 'cy@x.org' }, 'cy@x.org'],
    ['a task of the inbox', { kind: 'task', id: 'tI' }, 'link'],
  ];
  it.each(rows)('%s', (_n, ask, want) => {
    const r = inviteRefusal(state(), { ...ask, myEmail: 'me@x.org' });
    expect('refuse' in r ? r.refuse : r.email ?? 'link').toBe(want);
  });

  it('finds the share a list inherits from its folder', () => {
    expect(dialogShare(state(), 'list', 'A')?.id).toBe('mine');
    expect(dialogShare(state(), 'list', 'B')).toBeUndefined();
  });

  it('finds the share of a task or event through its wrapper, not through its list', () => {
    const s = state();
    s.categories.push(list('W', { hidden: true, taskShare: 'tB', shareId: 'ws' }));
    s.shares!.push({ id: 'ws', kind: 'list', rootId: 'W', role: 'owner', owner: 'me', task: 'tB' });
    s.tasks = s.tasks.map((t) => (t.id === 'tB' ? { ...t, shareCat: 'W' } : t));
    s.journal = [{ id: 'e1', folderId: 'calendar-events', date: '2026-01-02', text: 'Party', evShare: 'W' } as never];
    expect(dialogShare(s, 'task', 'tB')?.id).toBe('ws');
    expect(dialogShare(s, 'event', 'e1')?.id).toBe('ws');
    // A task of a shared folder's list is not shared by itself.
    expect(dialogShare(s, 'task', 'tA')).toBeUndefined();
    // Once shared by itself, inviting more people is not refused for its list.
    expect(inviteRefusal(s, { kind: 'task', id: 'tB', email: 'cy@x.org', myEmail: 'me@x.org' })).toEqual({ email: 'cy@x.org' });
  });

  it('lets a viewer invite only viewers', () => {
    const s = state();
    expect(allowedRoles(s.shares![2])).toEqual(['edit', 'view']);
    expect(allowedRoles({ ...s.shares![2], role: 'view' })).toEqual(['view']);
    expect(allowedRoles(undefined)).toEqual(['edit', 'view']);
  });
});
