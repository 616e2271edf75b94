import { describe, expect, it } from 'vitest';
import { Timestamp } from '../cloud/index';
import { initialState } from '../store/initial';
import type { AppState, Category, ShareRecord } from '../store/types';
import { cutTitle } from './cloud';
import { inviteUrl, makeToken, setSiteHost, tokenFromUrl } from './links';
import { getMe, setMe } from './me';
import {
  inviteOpen, isAdmin, isLiveShare, isTaskWrapper, isViewOnlyGroup, isViewOnlyList, leaveBody, memberName, normaliseInvite,
  roleIn, shareErrorKey, shareFromDoc, shareOfList,
} from './records';

describe('share records from share documents', () => {
  const doc = {
    owner: 'O',
    kind: 'group',
    rootId: 'G1',
    memberIds: ['O', 'B', 'A'],
    members: {
      A: { role: 'view', name: 'Ann', email: 'ann@x.org', auto: 'P1' },
      O: { role: 'owner', name: 'Olga', email: 'olga@x.org' },
      B: { role: 'admin?', name: '', email: 'bo@x.org' },
      Z: { role: 'edit', name: 'Zed', email: 'z@x.org' },
    },
    adminIds: ['B', 7],
    createdAt: Timestamp.fromMillis(1_700_000_000_000),
  };

  it('puts the owner first, then joining order, strangers last, and settles roles and admins', () => {
    const s = shareFromDoc('S1', doc, 'A');
    expect(s.members!.map((m) => [m.uid, m.role, !!m.admin])).toEqual([
      ['O', 'owner', true], ['B', 'edit', true], ['A', 'view', false], ['Z', 'edit', false],
    ]);
    expect(s.members![2].auto).toBe('P1');
    expect(s).toMatchObject({ id: 'S1', kind: 'group', rootId: 'G1', owner: 'O', role: 'view', admins: ['B'], got: false, createdAt: 1_700_000_000_000 });
  });

  it.each([
    ['a member sees its own role', 'B', 'edit'],
    ['the owner', 'O', 'owner'],
    ['someone not in the share sees view', 'Q', 'view'],
  ])('%s', (_n, me, role) => {
    expect(shareFromDoc('S1', doc, me).role).toBe(role);
  });

  it.each([
    ['cabinet wins over kind', { cabinet: true, kind: 'group', cab: { name: 'D', groupIds: ['g', 3], kids: { g: 'c', h: 1 } } }, { kind: 'cabinet', cab: { name: 'D', groupIds: ['g'], kids: { g: 'c' } } }],
    ['an unknown kind is a list', { kind: 'odd' }, { kind: 'list' }],
    ['a core share carries its metadata', { kind: 'group', core: true, coreMeta: { ids: ['a'], kids: {} } }, { core: { ids: ['a'], kids: {} } }],
    ['a task share names its task', { kind: 'list', task: 'T1', parent: 'P' }, { task: 'T1', parent: 'P' }],
  ])('%s', (_n, extra, want) => {
    expect(shareFromDoc('S', { owner: 'O', rootId: 'R', memberIds: ['O'], members: { O: { role: 'owner' } }, ...extra }, 'O')).toMatchObject(want);
  });

  it('marks an owner who received the share rather than created it', () => {
    const handed = { owner: 'B', memberIds: ['B'], members: { B: { role: 'owner', via: 'tok' } } };
    expect(shareFromDoc('S', handed, 'B').got).toBe(true);
    expect(shareFromDoc('S', { ...handed, members: { B: { role: 'owner' } } }, 'B').got).toBe(false);
  });

  it('survives a document that is not an object', () => {
    expect(shareFromDoc('S', null, 'A')).toMatchObject({ id: 'S', kind: 'list', rootId: '', role: 'view', members: [] });
  });
});

describe('invitations read from the cloud', () => {
  it.each([
    ['unknown kind and role settle on list and edit', { kind: 'planet', role: 'owner' }, { kind: 'list', role: 'edit' }],
    ['view stays view', { kind: 'cabinet', role: 'view' }, { kind: 'cabinet', role: 'view' }],
    ['expiry not a timestamp is 0', { expiresAt: 12345 }, { expiresAt: 0 }],
    ['expiry in milliseconds', { expiresAt: Timestamp.fromMillis(5000) }, { expiresAt: 5000 }],
    ['usedBy only as text', { usedBy: 42 }, { usedBy: null }],
  ])('%s', (_n, d, want) => {
    expect(normaliseInvite('tok', d)).toMatchObject(want);
  });

  it.each([
    ['fresh', { usedBy: null, expiresAt: Timestamp.fromMillis(2000) }, true],
    ['expired', { usedBy: null, expiresAt: Timestamp.fromMillis(1000) }, false],
    ['used', { usedBy: 'B', expiresAt: Timestamp.fromMillis(2000) }, false],
    ['declined', { usedBy: null, declined: true, expiresAt: Timestamp.fromMillis(2000) }, false],
  ])('an invitation that is %s is open: %s', (_n, d, open) => {
    expect(inviteOpen(normaliseInvite('t', d), 1000)).toBe(open);
  });
});

describe('tokens and links', () => {
  it('draws 32 letters and digits, shifted by one offset over the whole alphabet', () => {
    const bytes = new Uint8Array(32).map((_, i) => i * 8);
    const t = makeToken(bytes, 61);
    expect(t).toMatch(/^[A-Za-z0-9]{32}$/);
    expect(t[0]).toBe('9'); // (0 + 61) % 62
    expect(t[1]).toBe('H'); // (8 + 61) % 62 = 7
    expect(makeToken()).not.toBe(makeToken());
  });

  it('builds the link on the web site host and reads its token back', () => {
    setSiteHost('site.example');
    const t = 'A'.repeat(10) + 'b1'.repeat(11);
    expect(inviteUrl(t)).toBe(`https://site.example/share/${t}`);
    expect(tokenFromUrl(inviteUrl(t))).toBe(t);
  });

  it.each([
    ['20 characters', `https://h/share/${'a'.repeat(20)}`, 'a'.repeat(20)],
    ['64 characters', `https://h/share/${'Z9'.repeat(32)}`, 'Z9'.repeat(32)],
    ['with a query after it', `https://h/share/${'a'.repeat(32)}?x=1`, 'a'.repeat(32)],
    ['19 characters', `https://h/share/${'a'.repeat(19)}`, undefined],
    ['65 characters', `https://h/share/${'a'.repeat(65)}`, undefined],
    ['a sign inside', `https://h/share/${'a'.repeat(16)}-${'b'.repeat(16)}`, undefined],
    ['no share path', `https://h/other/${'a'.repeat(32)}`, undefined],
    ['not text', null, undefined],
  ])('a link with %s', (_n, url, want) => {
    expect(tokenFromUrl(url as string)).toBe(want);
  });

  it('cuts a title to 200 units without splitting an emoji', () => {
    expect(cutTitle('x'.repeat(250))).toHaveLength(200);
    const t = cutTitle('x'.repeat(199) + '😀');
    expect(t).toBe('x'.repeat(199));
    expect(cutTitle('short')).toBe('short');
  });
});

describe('the signed-in member', () => {
  it.each([
    [{ uid: 'u', name: ' Dana ', email: 'd@x.org' }, { uid: 'u', name: 'Dana', email: 'd@x.org' }],
    [{ uid: 'u', name: '', email: 'dana.k@x.org' }, { uid: 'u', name: 'dana.k', email: 'dana.k@x.org' }],
    [{ uid: 'u' }, { uid: 'u', name: '', email: '' }],
  ])('%o is known as %o', (given, want) => {
    setMe(given);
    expect(getMe()).toEqual(want);
    setMe(null);
    expect(getMe()).toBeNull();
  });
});

function stateWith(shares: ShareRecord[]): AppState {
  const s = initialState();
  const list = (id: string, extra: Partial<Category> = {}) => ({ ...s.categories[0], id, name: id, isInbox: false, ...extra }) as Category;
  return {
    ...s,
    categories: [...s.categories, list('L1', { shareId: 'S1' }), list('L2'), list('L3'), list('W', { hidden: true, taskShare: 'T1' } as Partial<Category>)],
    groups: [{ id: 'G1', name: 'G', listIds: ['L2'], shareId: 'S2', order: 0 } as never, { id: 'G2', name: 'mine', listIds: ['L3'], order: 1 } as never],
    shares,
  };
}

describe('local questions about shares', () => {
  const S1: ShareRecord = { id: 'S1', kind: 'list', rootId: 'L1', owner: 'O', role: 'view', members: [{ uid: 'O', role: 'owner', name: 'Olga' }, { uid: 'me', role: 'view' }] };
  const S2: ShareRecord = { id: 'S2', kind: 'group', rootId: 'G1', owner: 'me', role: 'owner', members: [{ uid: 'me', role: 'owner' }] };
  const s = stateWith([S1, S2]);

  it.each([
    ['the root of a view share', 'L1', true, 'S1'],
    ['a list inside a folder I own', 'L2', false, 'S2'],
    ['a list of mine alone', 'L3', false, undefined],
    ['the inbox', 'inbox', false, undefined],
  ])('%s', (_n, id, view, share) => {
    expect(isViewOnlyList(s, id)).toBe(view);
    expect(shareOfList(s, id)?.id).toBe(share);
  });

  it('answers roles, folders, admins, names and liveness', () => {
    expect(roleIn(s, 'S1')).toBe('view');
    expect(roleIn(s, 'nope')).toBeUndefined();
    expect(isViewOnlyGroup(s, 'G1')).toBe(false);
    expect(isViewOnlyGroup(stateWith([S1, { ...S2, role: 'view' }]), 'G1')).toBe(true);
    expect(isAdmin({ ...S1, admins: ['X'] }, 'X')).toBe(true);
    expect(isAdmin(S1, 'me')).toBe(false);
    expect(isAdmin(S1, 'O')).toBe(true);
    expect(memberName(S1, 'O')).toBe('Olga');
    expect(memberName({ ...S1, members: [{ uid: 'O', role: 'owner', email: 'olga.p@x.org' }] }, 'O')).toBe('olga.p');
    expect(isLiveShare(S2)).toBe(false);
    expect(isLiveShare(S1)).toBe(true);
    expect(isLiveShare({ ...S2, members: [...S2.members!, { uid: 'B', role: 'edit' }] })).toBe(true);
    expect(isTaskWrapper(s.categories.find((l) => l.id === 'W'))).toBe(true);
    expect(isTaskWrapper(s.categories.find((l) => l.id === 'L1'))).toBe(false);
  });
});

describe('the confirmation before leaving', () => {
  const t = (key: string, p?: Record<string, unknown>) => `${key}|${JSON.stringify(p ?? {})}`;
  it.each([
    ['I am alone', { owner: 'me', members: [{ uid: 'me', role: 'owner' }] }, 'x99e.lastLeaveBody|{"title":"Trip"}'],
    ['I am a member', { owner: 'O', members: [{ uid: 'O', role: 'owner' }, { uid: 'me', role: 'edit' }] }, 'share.leaveBody|{"title":"Trip"}'],
    ['I own it: the first other member is named', { owner: 'me', members: [{ uid: 'me', role: 'owner' }, { uid: 'B', role: 'edit', name: 'Bo' }, { uid: 'C', role: 'edit', name: 'Cy' }] }, 'x99e.ownerLeaveBody|{"title":"Trip","name":"Bo"}'],
    ['I own it: a nameless heir by address', { owner: 'me', members: [{ uid: 'me', role: 'owner' }, { uid: 'B', role: 'edit', email: 'bo.z@x.org' }] }, 'x99e.ownerLeaveBody|{"title":"Trip","name":"bo.z"}'],
  ])('%s', (_n, share, want) => {
    expect(leaveBody(t, { id: 'S', kind: 'list', rootId: 'L', role: 'owner', ...share } as ShareRecord, 'me', 'Trip')).toBe(want);
  });
});

describe('messages for failed cloud steps', () => {
  it.each([
    [{ code: 'unavailable' }, false, 'share.errNetwork'],
    [new TypeError('fetch failed'), false, 'share.errNetwork'],
    [{ code: 'permission-denied' }, true, 'share.inviteGone'],
    [{ code: 'permission-denied' }, false, 'share.errGeneral'],
    [new Error('boom'), false, 'share.errGeneral'],
  ])('%o (reading an invitation: %s)', (e, reading, key) => {
    expect(shareErrorKey(e, reading)).toBe(key);
  });
});
