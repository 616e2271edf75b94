// @vitest-environment node
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { getAuth, getDoc, doc, getFirestore, sendSignInLinkToEmail, signInWithEmailLink, type Firestore } from '../cloud/index';
import { device, startServer, type TestServer } from '../cloud/testServer';
import { cancelInvite, createInvite, declineInvite, fetchInvite, joinInvite, makeAdmin, myEmailInvites, pendingInvites } from './cloud';
import type { Me } from './me';
import { INVITE_MS, SHARE_MAX, shareFromDoc } from './records';

let server: TestServer;
beforeAll(async () => {
  server = await startServer();
});
afterAll(async () => server?.dispose());

async function account(email: string): Promise<{ db: Firestore; me: Me }> {
  const app = device(server);
  await sendSignInLinkToEmail(getAuth(app), email, { url: 'app://localhost/auth' });
  const u = await signInWithEmailLink(getAuth(app), email, await server.lastLink(email));
  return { db: getFirestore(app), me: { uid: u.user.uid, name: email.split('@')[0], email } };
}

async function code(p: Promise<unknown>): Promise<string> {
  try {
    await p;
    return 'none';
  } catch (e) {
    return (e as { code?: string }).code ?? String(e);
  }
}

const sleep = (ms: number) => new Promise((r) => setTimeout(r, ms));

describe('invitations', () => {
  it('an expired invitation is refused and leaves the pending list; a cancelled one is gone', async () => {
    const ann = await account('ann.exp@example.org');
    const bo = await account('bo.exp@example.org');
    // Made so that its 48 hours end a moment from now.
    const short = await createInvite(ann.db, { kind: 'list', rootId: 'L', title: 'Old', role: 'edit', me: ann.me }, () => Date.now() - INVITE_MS + 1200);
    const keep = await createInvite(ann.db, { shareId: short.shareId, kind: 'list', rootId: 'L', title: 'New', role: 'view', me: ann.me });
    expect((await pendingInvites(ann.db, short.shareId, ann.me.uid)).map((i) => i.token)).toEqual([keep.token, short.token]);
    await sleep(1500);
    expect((await pendingInvites(ann.db, short.shareId, ann.me.uid)).map((i) => i.token)).toEqual([keep.token]);
    const old = (await fetchInvite(bo.db, short.token))!;
    expect(old.expiresAt).toBeLessThan(Date.now());
    expect(await code(joinInvite(bo.db, old, bo.me))).toBe('permission-denied');

    await cancelInvite(ann.db, keep.token);
    expect(await fetchInvite(ann.db, keep.token)).toBeUndefined();
    expect(await pendingInvites(ann.db, short.shareId, ann.me.uid)).toEqual([]);
  }, 20000);

  it('an e-mail invitation reaches its address only; declined, it stays pending but cannot be joined', async () => {
    const ann = await account('ann.mail@example.org');
    const bo = await account('bo.mail@example.org');
    const cy = await account('cy.mail@example.org');
    const inv = await createInvite(ann.db, { kind: 'group', rootId: 'G', title: 'Trip', role: 'edit', me: ann.me, email: '  Bo.Mail@Example.org ' });
    const link = await createInvite(ann.db, { shareId: inv.shareId, kind: 'group', rootId: 'G', title: 'Trip', role: 'edit', me: ann.me });
    expect((await fetchInvite(ann.db, inv.token))!.email).toBe('bo.mail@example.org');
    expect((await myEmailInvites(bo.db, ' BO.mail@example.org')).map((i) => i.token)).toEqual([inv.token]);
    expect(await myEmailInvites(bo.db, '  ')).toEqual([]);

    // Another account cannot take an invitation addressed to Bo.
    expect(await code(joinInvite(cy.db, (await fetchInvite(cy.db, inv.token))!, cy.me))).toBe('permission-denied');

    await declineInvite(bo.db, (await fetchInvite(bo.db, inv.token))!, bo.me.uid);
    await declineInvite(cy.db, (await fetchInvite(cy.db, link.token))!, cy.me.uid);
    const pending = await pendingInvites(ann.db, inv.shareId, ann.me.uid);
    expect(pending.map((i) => [i.token, i.declined])).toEqual([[inv.token, true]]);
    expect(await myEmailInvites(bo.db, 'bo.mail@example.org')).toEqual([]);
    expect(await code(joinInvite(bo.db, (await fetchInvite(bo.db, inv.token))!, bo.me))).toBe('permission-denied');
  }, 20000);

  it('creates the share for a drawer with its metadata, and a member can be made admin', async () => {
    const ann = await account('ann.cab@example.org');
    const bo = await account('bo.cab@example.org');
    const r = await createInvite(ann.db, { kind: 'cabinet', rootId: 'D1', title: 'x'.repeat(300), role: 'edit', me: ann.me });
    await joinInvite(bo.db, (await fetchInvite(bo.db, r.token))!, bo.me);
    await makeAdmin(ann.db, r.shareId, bo.me.uid);
    const d = (await getDoc(doc(bo.db, 'shares', r.shareId))).data();
    const s = shareFromDoc(r.shareId, d, bo.me.uid);
    expect(s).toMatchObject({ kind: 'cabinet', rootId: 'D1', role: 'edit', cab: { name: 'x'.repeat(200), groupIds: [], kids: {} } });
    expect(s.members!.map((m) => [m.uid, m.role, m.admin, m.name])).toEqual([[ann.me.uid, 'owner', true, 'ann.cab'], [bo.me.uid, 'edit', true, 'bo.cab']]);
    expect((await fetchInvite(bo.db, r.token))!.title).toHaveLength(200);
  }, 20000);

  it.each([
    ['task', { task: 'T1', kind: 'list' }],
    ['event', { task: 'E1', kind: 'list' }],
    ['group', { kind: 'group' }],
    ['core', { kind: 'group', core: true, coreMeta: { ids: [], kids: {} } }],
  ] as const)('a %s invitation creates the share document it needs', async (kind, want) => {
    const ann = await account(`ann.${kind}@example.org`);
    const task = kind === 'task' ? 'T1' : kind === 'event' ? 'E1' : 'T9';
    const r = await createInvite(ann.db, { kind, task, rootId: 'W1', title: 'One', role: 'view', me: ann.me });
    const d = (await getDoc(doc(ann.db, 'shares', r.shareId))).data()!;
    expect(d).toMatchObject({ owner: ann.me.uid, rootId: 'W1', memberIds: [ann.me.uid], ...want });
    if (!('task' in want)) expect(d.task).toBeUndefined();
    expect((await fetchInvite(ann.db, r.token))!).toMatchObject({ kind, role: 'view', shareId: r.shareId });
  }, 20000);

  it(`holds at most ${SHARE_MAX} members`, async () => {
    const ann = await account('ann.max@example.org');
    const { shareId } = await createInvite(ann.db, { kind: 'list', rootId: 'L', title: 'Big', role: 'edit', me: ann.me });
    const codes: string[] = [];
    for (let i = 1; i <= SHARE_MAX; i++) {
      const m = await account(`m${i}.max@example.org`);
      const { token } = await createInvite(ann.db, { shareId, kind: 'list', rootId: 'L', title: 'Big', role: 'edit', me: ann.me });
      codes.push(await code(joinInvite(m.db, (await fetchInvite(m.db, token))!, m.me)));
    }
    expect(codes.slice(0, SHARE_MAX - 1).every((c) => c === 'none')).toBe(true);
    expect(codes[SHARE_MAX - 1]).toBe('permission-denied');
    expect((await getDoc(doc(ann.db, 'shares', shareId))).data()!.memberIds).toHaveLength(SHARE_MAX);
  }, 30000);
});
