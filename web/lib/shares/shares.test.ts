// @vitest-environment node
// Two and three accounts against the real back end, each with its own page:
// store, account service and sync provider.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { collection, deleteApp, doc, getDoc, getDocs, getFirestore, setDoc, serverTimestamp, type Firestore } from '../cloud/index';
import { device, eventually, startServer, type TestServer } from '../cloud/testServer';
import { AccountService } from '../account/service';
import { canHoldCard } from '../organizer/smartCards';
import { RecordStore } from '../store/core';
import { initialState } from '../store/initial';
import { resetStorePlugins } from '../store/plugins';
import { UndoStack } from '../store/undo';
import type { AppState, Category } from '../store/types';
import { memorySyncStorage, SyncBook } from '../sync/book';
import { editTask, task, taskText, withTasks } from '../sync/fixtures';
import { SyncSwitches } from '../sync/pause';
import { SyncStatus } from '../sync/status';
import { SyncProvider } from '../syncProvider/provider';
import { localCopies } from '../syncProvider/localCopy';
import { createInvite, fetchInvite, joinInvite, quitShare, removeMember, setMemberRole } from './cloud';
import { installShareRules } from './install';
import { getMe, type Me } from './me';
import { stopSharing, leaveSharing } from './actions';
import { currentShareLocal } from './scopes';
import { newShareRecord } from './ui/invitePlan';
import { cabinetSyncPlan, childShareId } from './nested';
import { PlanRunner } from './reconcile';
import { runReset, runRestore } from '../account/resetRun';
import { toDocs } from '../sync/docs';
import { moveGroupToCabinet } from '../organizer/hierarchy';

let server: TestServer;
const pages: Page[] = [];
beforeAll(async () => {
  server = await startServer();
  installShareRules();
});
afterAll(async () => {
  resetStorePlugins();
  for (const p of pages) p.close();
  for (const p of pages) await deleteApp(p.account.app).catch(() => {});
  await server?.dispose();
});

class Page {
  account: AccountService;
  store: RecordStore;
  provider: SyncProvider;
  switches = new SyncSwitches();
  kv = new Map<string, string>();
  constructor() {
    this.store = new RecordStore({
      storage: { getItem: (k) => this.kv.get(k) ?? null, setItem: (k, v) => void this.kv.set(k, v) },
      undo: new UndoStack(),
      readDelays: [0],
    });
    this.account = new AccountService({ app: device(server), origin: 'http://127.0.0.1:5173', flush: () => this.store.flush() });
    const m = new Map<string, string>();
    this.provider = new SyncProvider({
      account: this.account,
      store: this.store,
      env: { book: new SyncBook({ storage: memorySyncStorage(), flush: () => this.store.flush() }), status: new SyncStatus(), switches: this.switches, now: Date.now },
      copies: localCopies({ get: async (k) => m.get(k), put: async (k, v) => void m.set(k, v), remove: async (k) => void m.delete(k) }, null),
      pushDelay: 30,
    });
    pages.push(this);
  }
  static async signedIn(email: string): Promise<Page> {
    const p = new Page();
    await p.store.start();
    p.provider.start();
    await p.account.sendLoginLink(email, 'en');
    await p.account.completeLogin(await server.lastLink(email));
    await eventually(() => p.provider.userReady && p.provider.idle(), 8000);
    return p;
  }
  get db(): Firestore {
    return getFirestore(this.account.app);
  }
  get uid(): string {
    return this.account.current()!.uid;
  }
  get me(): Me {
    const a = this.account.current()!;
    return { uid: a.uid, name: a.email!.split('@')[0], email: a.email! };
  }
  get state(): AppState {
    return this.store.getState();
  }
  edit(fn: (s: AppState) => AppState): boolean {
    return this.store.update(fn) as unknown as boolean;
  }
  list(id: string): Category | undefined {
    return this.state.categories.find((l) => l.id === id);
  }
  close() {
    this.provider.stop();
  }
}

function addList(s: AppState, id: string, name: string): AppState {
  const base = initialState().categories[0];
  return { ...s, categories: [...s.categories, { ...base, id, name, isInbox: false, order: 5 } as Category] };
}

async function code(p: Promise<unknown>): Promise<string> {
  try {
    await p;
    return 'none';
  } catch (e) {
    return (e as { code?: string }).code ?? String(e);
  }
}

/** Ann shares a list with one task; returns the share id and an invitation token with the role. */
async function annShares(ann: Page, listId: string, role: 'edit' | 'view') {
  ann.edit((s) => withTasks(addList(s, listId, 'Groceries'), [task(`${listId}-t1`, 'milk', { categoryId: listId })]));
  const r = await createInvite(ann.db, { kind: 'list', rootId: listId, title: 'Groceries', role, me: ann.me });
  // The list carries its share and its records go to the share's scope.
  await eventually(() => ann.list(listId)?.shareId === r.shareId && ann.provider.openShares.includes(r.shareId), 8000);
  await eventually(async () => (await getDocs(collection(ann.db, 'shares', r.shareId, 'items'))).docs.some((d) => d.id === `tasks~${listId}-t1`), 8000);
  return r;
}

describe('sharing a list between two accounts', () => {
  it('the invited account joins, and both see each other’s edits through their providers', async () => {
    const ann = await Page.signedIn('ann.lists@example.org');
    // The provider names the signed-in member for every share write.
    expect(getMe()).toEqual({ uid: ann.uid, name: 'ann.lists', email: 'ann.lists@example.org' });
    ann.edit((s) => ({ ...s, settings: { ...s.settings, name: 'Ann L' } }));
    expect(getMe()!.name).toBe('Ann L');
    ann.edit((s) => ({ ...s, settings: { ...s.settings, name: '' } }));
    const bo = await Page.signedIn('bo.lists@example.org');
    const { shareId, token, created } = await annShares(ann, 'LG', 'edit');
    expect(created).toBe(true);

    const inv = await fetchInvite(bo.db, token);
    expect(inv).toMatchObject({ shareId, role: 'edit', kind: 'list', title: 'Groceries', usedBy: null, ownerName: 'ann.lists' });
    await joinInvite(bo.db, inv!, bo.me);

    await eventually(() => taskText(bo.state, 'LG-t1') === 'milk' && bo.list('LG')?.shareId === shareId, 8000);
    const mine = bo.state.shares!.find((s) => s.id === shareId)!;
    expect(mine).toMatchObject({ role: 'edit', owner: ann.uid });
    expect(mine.members!.map((m) => [m.uid, m.role])).toEqual([[ann.uid, 'owner'], [bo.uid, 'edit']]);

    bo.edit((s) => editTask(s, 'LG-t1', { text: 'oat milk' }));
    await eventually(() => taskText(ann.state, 'LG-t1') === 'oat milk', 8000);
    ann.edit((s) => withTasks(s, [task('LG-t2', 'bread', { categoryId: 'LG' })]));
    await eventually(() => taskText(bo.state, 'LG-t2') === 'bread', 8000);

    // The token cannot be used a second time, by anyone.
    const cy = await Page.signedIn('cy.lists@example.org');
    expect(await code(joinInvite(cy.db, (await fetchInvite(cy.db, token))!, cy.me))).toBe('permission-denied');
    expect(cy.state.shares ?? []).toEqual([]);

    // A removed member stops receiving, loses the share's records and cannot read the items.
    await removeMember(ann.db, shareId, bo.uid);
    await eventually(() => !(bo.state.shares ?? []).some((s) => s.id === shareId) && !bo.provider.openShares.includes(shareId), 8000);
    expect(taskText(bo.state, 'LG-t1')).toBeUndefined();
    ann.edit((s) => editTask(s, 'LG-t2', { text: 'rye bread' }));
    await eventually(async () => {
      const d = await getDoc(doc(ann.db, 'shares', shareId, 'items', 'tasks~LG-t2'));
      return (d.data()?.j as string | undefined)?.includes('rye bread');
    }, 8000);
    await new Promise((r) => setTimeout(r, 300));
    expect(taskText(bo.state, 'LG-t2')).toBeUndefined();
    expect(await code(getDocs(collection(bo.db, 'shares', shareId, 'items')))).toBe('permission-denied');
  }, 40000);
});

describe('a member with the view role', () => {
  it('is refused locally with the view-only notice and by the server', async () => {
    const ann = await Page.signedIn('ann.view@example.org');
    const vi = await Page.signedIn('vi.view@example.org');
    const { shareId, token } = await annShares(ann, 'LV', 'view');
    await joinInvite(vi.db, (await fetchInvite(vi.db, token))!, vi.me);
    await eventually(() => taskText(vi.state, 'LV-t1') === 'milk', 8000);
    expect(vi.state.shares!.find((s) => s.id === shareId)!.role).toBe('view');

    const before = vi.state;
    vi.edit((s) => editTask(s, 'LV-t1', { text: 'changed' }));
    expect(vi.state).toBe(before);
    await eventually(() => vi.store.getSnapshot().notice?.text === 'Shared with you as view only – it can’t be changed', 2000);
    // Its own records outside the share are still its own to change.
    vi.edit((s) => withTasks(s, [task('vi-own', 'mine')]));
    expect(taskText(vi.state, 'vi-own')).toBe('mine');
    // The organizer takes no new cards into a view-only list.
    expect(canHoldCard(vi.state, 'contact', vi.list('LV'))).toBe(false);
    expect(canHoldCard(ann.state, 'contact', ann.list('LV'))).toBe(true);

    // Past the page, the server refuses the write itself.
    const write = setDoc(doc(vi.db, 'shares', shareId, 'items', 'tasks~LV-t1'), { j: '{"id":"LV-t1","text":"forged"}', at: serverTimestamp(), by: vi.uid });
    expect(await code(write)).toBe('permission-denied');

    // Made an editor, the same member may write.
    await setMemberRole(ann.db, shareId, vi.uid, 'edit');
    await eventually(() => vi.state.shares!.find((s) => s.id === shareId)!.role === 'edit', 8000);
    vi.edit((s) => editTask(s, 'LV-t1', { text: 'now allowed' }));
    await eventually(() => taskText(ann.state, 'LV-t1') === 'now allowed', 8000);
  }, 40000);
});

describe('leaving and stopping', () => {
  it('a member who leaves loses the records; an owner who stops keeps them and the cloud copy goes', async () => {
    const ann = await Page.signedIn('ann.stop@example.org');
    const bo = await Page.signedIn('bo.stop@example.org');
    const { shareId, token } = await annShares(ann, 'LS', 'edit');
    await joinInvite(bo.db, (await fetchInvite(bo.db, token))!, bo.me);
    await eventually(() => taskText(bo.state, 'LS-t1') === 'milk', 8000);

    const left = await leaveSharing({ db: bo.db, getState: () => bo.state, switches: bo.switches }, (fn, o) => bo.store.update(fn, o), shareId, bo.uid);
    expect(left).toEqual({ ok: true });
    expect(taskText(bo.state, 'LS-t1')).toBeUndefined();
    await eventually(async () => {
      const d = (await getDoc(doc(ann.db, 'shares', shareId))).data()!;
      return !d.memberIds.includes(bo.uid) && d.members[bo.uid] === undefined;
    }, 8000);

    const stopped = await stopSharing({ db: ann.db, getState: () => ann.state, switches: ann.switches }, (fn, o) => ann.store.update(fn, o), shareId, ann.uid);
    expect(stopped).toEqual({ ok: true });
    expect(taskText(ann.state, 'LS-t1')).toBe('milk');
    expect(ann.list('LS')?.shareId).toBeUndefined();
    expect((await getDoc(doc(ann.db, 'shares', shareId))).exists()).toBe(false);
    expect((await getDoc(doc(ann.db, 'invites', token))).exists()).toBe(false);
  }, 40000);

  it('a failed cloud step lifts the closing mark and reports the error', async () => {
    const ann = await Page.signedIn('ann.fail@example.org');
    const { shareId } = await annShares(ann, 'LF', 'edit');
    await server.stop();
    try {
      const r = await stopSharing({ db: ann.db, getState: () => ann.state, switches: ann.switches }, (fn, o) => ann.store.update(fn, o), shareId, ann.uid);
      expect(r.ok).toBe(false);
      expect(ann.switches.isClosing(shareId)).toBe(false);
    } finally {
      await server.restart();
    }
  }, 40000);

  it('an owner quitting hands the share to the named heir, or to the earliest member', async () => {
    const ann = await Page.signedIn('ann.heir@example.org');
    const bo = await Page.signedIn('bo.heir@example.org');
    const cy = await Page.signedIn('cy.heir@example.org');
    const { shareId, token } = await annShares(ann, 'LH', 'edit');
    await joinInvite(bo.db, (await fetchInvite(bo.db, token))!, bo.me);
    const t2 = await createInvite(ann.db, { shareId, kind: 'list', rootId: 'LH', title: 'Groceries', role: 'view', me: ann.me });
    expect(t2.created).toBe(false);
    await joinInvite(cy.db, (await fetchInvite(cy.db, t2.token))!, cy.me);

    expect(await quitShare(ann.db, shareId, ann.uid, cy.uid)).toBe(cy.uid);
    const d = (await getDoc(doc(cy.db, 'shares', shareId))).data()!;
    expect(d.owner).toBe(cy.uid);
    expect(d.memberIds).toEqual([bo.uid, cy.uid]);
    expect(d.members[cy.uid].role).toBe('owner');
    expect(d.members[ann.uid]).toBeUndefined();

    // No heir named: the earliest member left takes it.
    expect(await quitShare(cy.db, shareId, cy.uid)).toBe(bo.uid);
    // The last member quitting as owner closes the share.
    expect(await quitShare(bo.db, shareId, bo.uid)).toBeUndefined();
    expect((await getDoc(doc(bo.db, 'shares', shareId))).exists()).toBe(false);
    // Quitting what is gone changes nothing.
    expect(await quitShare(bo.db, shareId, bo.uid)).toBeUndefined();
  }, 40000);
});

describe('sharing a folder between two accounts', () => {
  it('brings the folder’s lists and their tasks to the member, and the member’s tasks back', async () => {
    const ann = await Page.signedIn('ann.folders@example.org');
    const bo = await Page.signedIn('bo.folders@example.org');
    ann.edit((s) => {
      const out = withTasks(addList(s, 'FL', 'Groceries'), [task('FL-t1', 'milk', { categoryId: 'FL' })]);
      return { ...out, groups: [...out.groups, { id: 'FG', name: 'Family', listIds: ['FL'], order: 1 }] };
    });
    const r = await createInvite(ann.db, { kind: 'group', rootId: 'FG', title: 'Family', role: 'edit', me: ann.me, email: 'bo.folders@example.org' });
    // The share dialog keeps the new share at once, before the cloud lists it.
    ann.edit((s) => currentShareLocal().setShares(s, [...(s.shares ?? []), newShareRecord(r.shareId, 'group', 'FG', ann.me)]));
    await eventually(async () => (await getDocs(collection(ann.db, 'shares', r.shareId, 'items'))).docs.some((d) => d.id === 'categories~FL'), 8000);
    await joinInvite(bo.db, (await fetchInvite(bo.db, r.token))!, bo.me);
    await eventually(() => !!bo.list('FL') && taskText(bo.state, 'FL-t1') === 'milk', 8000);
    expect(bo.state.groups.find((g) => g.id === 'FG')).toMatchObject({ shareId: r.shareId, listIds: ['FL'] });
    bo.edit((s) => withTasks(s, [task('FL-t2', 'eggs', { categoryId: 'FL' })]));
    await eventually(() => taskText(ann.state, 'FL-t2') === 'eggs', 8000);
  }, 40000);
});

describe('sharing a drawer between two accounts', () => {
  /** Each page's reconciler, run as the page does on its state changes. */
  function reconcilers(ps: Page[]): () => void {
    const runners = ps.map((p) => new PlanRunner({ db: () => p.db, getState: () => p.state, update: (fn, o) => void p.store.update(fn, o), me: () => p.me }));
    const iv = setInterval(() => ps.forEach((p, i) => void runners[i].run(cabinetSyncPlan(p.state, p.uid))), 150);
    return () => clearInterval(iv);
  }
  const folder = (s: AppState, g: string, l: string, name: string): AppState => {
    const out = withTasks(addList(s, l, name + ' list'), [task(`${l}-t`, name + ' task', { categoryId: l })]);
    return { ...out, groups: [...out.groups, { id: g, name, listIds: [l], order: 1 }] };
  };

  it('gives the member every folder of the drawer, and a folder moved in later', async () => {
    const ann = await Page.signedIn('ann.drawer@example.org');
    const bo = await Page.signedIn('bo.drawer@example.org');
    ann.edit((s) => {
      const out = folder(folder(folder(s, 'KG1', 'KL1', 'Home'), 'KG2', 'KL2', 'Work'), 'KG3', 'KL3', 'Trips');
      return { ...out, cabinets: [...(out.cabinets ?? []), { id: 'KK', name: 'Life', order: 0, groupIds: ['KG1', 'KG2'] }] };
    });
    const stop = reconcilers([ann, bo]);
    try {
      const cab = { name: 'Life', groupIds: ['KG1', 'KG2'], kids: {} };
      const r = await createInvite(ann.db, { kind: 'cabinet', rootId: 'KK', cab, title: 'Life', role: 'edit', me: ann.me });
      ann.edit((s) => currentShareLocal().setShares(s, [...(s.shares ?? []), newShareRecord(r.shareId, 'cabinet', 'KK', ann.me, cab)]));
      // The owner's device makes one child share per folder and names them in the drawer's metadata.
      await eventually(async () => {
        const d = (await getDoc(doc(ann.db, 'shares', r.shareId))).data();
        return d?.cab?.kids?.KG1 === childShareId(r.shareId, 'KG1') && d?.cab?.kids?.KG2 === childShareId(r.shareId, 'KG2');
      }, 10000);
      expect(ann.state.groups.find((g) => g.id === 'KG1')?.shareId).toBe(childShareId(r.shareId, 'KG1'));

      await joinInvite(bo.db, (await fetchInvite(bo.db, r.token))!, bo.me);
      await eventually(() => taskText(bo.state, 'KL1-t') === 'Home task' && taskText(bo.state, 'KL2-t') === 'Work task', 15000);
      expect(bo.state.cabinets.find((k) => k.id === 'KK')).toMatchObject({ name: 'Life', groupIds: ['KG1', 'KG2'], shareId: r.shareId });
      // The member got into the children through the drawer share.
      const child = bo.state.shares!.find((s) => s.id === childShareId(r.shareId, 'KG1'))!;
      expect(child.members!.find((m) => m.uid === bo.uid)).toMatchObject({ role: 'edit', auto: r.shareId });
      // The drawer comes from the share: it is not written to the member's own records.
      expect(toDocs(bo.state).user.has('cabinets~KK')).toBe(false);

      ann.edit((s) => moveGroupToCabinet(s, 'KG3', 'KK'));
      await eventually(() => taskText(bo.state, 'KL3-t') === 'Trips task' && bo.state.cabinets.find((k) => k.id === 'KK')?.groupIds.includes('KG3'), 15000);
      // Ann's own data is whole.
      expect(['KL1-t', 'KL2-t', 'KL3-t'].map((t) => taskText(ann.state, t))).toEqual(['Home task', 'Work task', 'Trips task']);

      // Leaving the drawer takes its folders off the member's device.
      await leaveSharing({ db: bo.db, getState: () => bo.state, switches: bo.switches }, (fn, o) => void bo.store.update(fn, o), r.shareId, bo.uid);
      await eventually(() => !bo.state.groups.some((g) => g.id.startsWith('KG')) && !bo.state.cabinets.some((k) => k.id === 'KK'), 15000);
      expect(taskText(bo.state, 'KL1-t')).toBeUndefined();
      // The owner's device takes the member out of every child that got it through the drawer.
      await eventually(async () => {
        const d = (await getDoc(doc(ann.db, 'shares', childShareId(r.shareId, 'KG1')))).data();
        return !!d && !d.memberIds.includes(bo.uid);
      }, 15000);
      expect(taskText(ann.state, 'KL1-t')).toBe('Home task');
    } finally {
      stop();
    }
  }, 60000);
});

describe('a reset of all data with shares', () => {
  it('clears my records, hands my share to its member, keeps others’ shares, and the cloud follows', async () => {
    const ann = await Page.signedIn('ann.reset@example.org');
    const bo = await Page.signedIn('bo.reset@example.org');
    const cy = await Page.signedIn('cy.reset@example.org');
    const mineShare = await annShares(ann, 'RA', 'edit');
    await joinInvite(bo.db, (await fetchInvite(bo.db, mineShare.token))!, bo.me);
    const theirs = await annShares(cy, 'RC', 'edit');
    await joinInvite(ann.db, (await fetchInvite(ann.db, theirs.token))!, ann.me);
    ann.edit((s) => withTasks(addList(s, 'RO', 'Own'), [task('RO-t', 'own task', { categoryId: 'RO' })]));
    await eventually(() => taskText(ann.state, 'RC-t1') === 'milk' && taskText(bo.state, 'RA-t1') === 'milk' && ann.provider.idle(), 10000);
    await eventually(async () => (await getDoc(doc(ann.db, 'users', ann.uid, 'items', 'tasks~RO-t'))).exists(), 8000);
    ann.edit((s) => withTasks(s, [task('RO-t2', 'a step to undo', { categoryId: 'RO' })]));
    expect(ann.store.undo.count).toBeGreaterThan(0);

    await runReset({ store: ann.store, cloud: { uid: ann.uid, db: ann.db }, switches: ann.switches, files: { bound: () => false, update: () => {} } });
    // Nothing of my old records shows; the share someone else owns stays with its records.
    expect(ann.list('RO')).toBeUndefined();
    expect(ann.list('RA')).toBeUndefined();
    expect(taskText(ann.state, 'RA-t1')).toBeUndefined();
    expect(taskText(ann.state, 'RC-t1')).toBe('milk');
    expect(ann.state.shares!.map((s) => s.id)).toEqual([theirs.shareId]);
    await new Promise((r) => setTimeout(r, 150));
    expect(ann.store.undo.count).toBe(0);
    // The member inherited my share and keeps its records.
    await eventually(() => bo.state.shares?.find((s) => s.id === mineShare.shareId)?.role === 'owner', 10000);
    expect(taskText(bo.state, 'RA-t1')).toBe('milk');
    expect(bo.list('RA')).toBeDefined();
    // The cloud copy of my own records goes too.
    await eventually(async () => !(await getDoc(doc(ann.db, 'users', ann.uid, 'items', 'tasks~RO-t'))).exists(), 10000);
    await new Promise((r) => setTimeout(r, 500));
    expect(taskText(ann.state, 'RC-t1')).toBe('milk');
    expect(ann.list('RA')).toBeUndefined();

    // Taken back within the day: my records return; the share that went to the member stays theirs.
    runRestore({ store: ann.store, files: { bound: () => false, update: () => {} } });
    expect(taskText(ann.state, 'RO-t')).toBe('own task');
    await eventually(() => !(ann.state.shares ?? []).some((s) => s.id === mineShare.shareId) && taskText(ann.state, 'RA-t1') === 'milk', 10000);
    expect(bo.state.shares?.find((s) => s.id === mineShare.shareId)?.role).toBe('owner');
  }, 60000);
});
