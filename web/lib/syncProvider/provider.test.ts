// @vitest-environment node
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import WebSocket from 'ws';
import { collection, deleteApp, doc, getDoc, getDocs, getFirestore, initializeApp, memoryStore } from '../cloud/index';
import { createInvite } from '../shares/cloud';
import { device, eventually, startServer, type TestServer } from '../cloud/testServer';
import { AccountService } from '../account/service';
import { RecordStore } from '../store/core';
import { UndoStack } from '../store/undo';
import type { AppState } from '../store/types';
import { memorySyncStorage, SyncBook, type SyncStorage } from '../sync/book';
import { dropTask, editTask, task, taskText, withTasks } from '../sync/fixtures';
import { SyncSwitches } from '../sync/pause';
import { SyncStatus } from '../sync/status';
import { localCopies, type CopyBackend } from './localCopy';
import { SyncProvider } from './provider';

let server: TestServer;
const pages: Page[] = [];
beforeAll(async () => {
  server = await startServer();
});
afterAll(async () => {
  for (const p of pages) p.close();
  for (const p of pages) await deleteApp(p.account.app).catch(() => {});
  await server?.dispose();
});

function memKv() {
  const m = new Map<string, string>();
  return { m, getItem: (k: string) => m.get(k) ?? null, setItem: (k: string, v: string) => void m.set(k, v) };
}
function memCopies(): CopyBackend & { m: Map<string, string> } {
  const m = new Map<string, string>();
  return { m, get: async (k) => m.get(k), put: async (k, v) => void m.set(k, v), remove: async (k) => void m.delete(k) };
}

interface PageOpts {
  syncStorage?: SyncStorage;
  stateKv?: ReturnType<typeof memKv>;
  local?: ReturnType<typeof memoryStore>;
  /** The same session store again: the page restarting signed in. */
  session?: ReturnType<typeof memoryStore>;
}

/** One page: its own session, state storage, sync bookkeeping and provider. */
class Page {
  account: AccountService;
  store: RecordStore;
  provider: SyncProvider;
  syncStorage: SyncStorage & { data?: Map<string, string> };
  stateKv: ReturnType<typeof memKv>;
  copies = memCopies();
  constructor(o: PageOpts = {}) {
    this.syncStorage = o.syncStorage ?? memorySyncStorage();
    this.stateKv = o.stateKv ?? memKv();
    this.store = new RecordStore({ storage: this.stateKv, undo: new UndoStack(), readDelays: [0] });
    this.account = new AccountService({
      app: o.session
        ? initializeApp({ serverUrl: server.url, projectId: 'test', WebSocket, storage: o.session }, 'restarting-page')
        : device(server),
      local: o.local ?? memoryStore(),
      origin: 'http://127.0.0.1:5173',
      flush: () => this.store.flush(),
      readState: async () => this.stateKv.m.get('tallora.state.v1') ?? null,
    });
    this.provider = new SyncProvider({
      account: this.account,
      store: this.store,
      env: {
        book: new SyncBook({ storage: this.syncStorage, flush: () => this.store.flush() }),
        status: new SyncStatus(),
        switches: new SyncSwitches(),
        now: Date.now,
      },
      copies: localCopies(this.copies, null),
      pushDelay: 40,
    });
    pages.push(this);
  }
  async open(): Promise<this> {
    await this.store.start();
    this.provider.start();
    return this;
  }
  get state(): AppState {
    return this.store.getState();
  }
  edit(fn: (s: AppState) => AppState) {
    this.store.update(fn);
  }
  async signIn(email: string) {
    await this.account.sendLoginLink(email, 'en');
    return this.account.completeLogin(await server.lastLink(email));
  }
  async settled() {
    await eventually(() => this.provider.userReady && this.provider.idle(), 8000);
    await new Promise((r) => setTimeout(r, 80));
    await eventually(() => this.provider.idle(), 8000);
  }
  close() {
    this.provider.stop();
  }
}

async function cloudKeys(p: Page): Promise<string[]> {
  const uid = p.account.current()!.uid;
  const s = await getDocs(collection(getFirestore(p.account.app), 'users', uid, 'items'));
  return s.docs.map((d) => d.id).sort();
}

describe('two pages of one account', () => {
  it('see each other’s additions, edits and deletions through the provider', async () => {
    const a = await new Page().open();
    const b = await new Page().open();
    const ua = await a.signIn('pia.pages@example.org');
    await a.settled();
    a.edit((s) => withTasks(s, [task('t1', 'from a')]));
    const ub = await b.signIn('pia.pages@example.org');
    expect(ub.uid).toBe(ua.uid);
    await eventually(() => taskText(b.state, 't1') === 'from a', 8000);
    expect(b.state.settings.accountUid).toBe(ua.uid);

    b.edit((s) => withTasks(editTask(s, 't1', { text: 'edited on b' }), [task('t2', 'made on b')]));
    await eventually(() => taskText(a.state, 't1') === 'edited on b' && taskText(a.state, 't2') === 'made on b', 8000);

    a.edit((s) => dropTask(s, 't2'));
    await eventually(() => taskText(b.state, 't2') === undefined, 8000);
    expect(taskText(b.state, 't1')).toBe('edited on b');
    await a.settled();
    expect(await cloudKeys(a)).toContain('tasks~t1');
    expect(await cloudKeys(a)).not.toContain('tasks~t2');
    expect(a.provider.env.status.get()).toMatchObject({ online: true, pending: 0, error: false });
  }, 30000);

  it('carry a language change to the other page', async () => {
    const a = await new Page().open();
    const b = await new Page().open();
    await a.signIn('quin.lang@example.org');
    await b.signIn('quin.lang@example.org');
    await a.settled();
    await b.settled();
    a.store.updateSettings({ language: 'ja' });
    await eventually(() => b.state.settings.language === 'ja', 8000);
  }, 30000);
});

describe('account transitions', () => {
  it('a guest syncs, and sign-out empties the local state but keeps the device settings', async () => {
    const p = await new Page().open();
    p.store.updateSettings({ language: 'he' });
    await p.account.startGuest();
    await p.settled();
    p.edit((s) => withTasks(s, [task('g1', 'guest task')]));
    await eventually(async () => (await cloudKeys(p)).includes('tasks~g1'), 8000);
    expect(await p.account.signOut()).toBe(true);
    await eventually(() => p.state.tasks.length === 0);
    expect(p.state.settings.accountUid).toBeUndefined();
    expect(p.state.settings.language).toBe('he');
    await eventually(() => ![...(p.syncStorage as { data: Map<string, string> }).data.keys()].some((k) => k.startsWith('tallora.synced.v1:')));
  }, 30000);

  it('linking a guest to an address keeps the uid and the data, and another page of the address sees it', async () => {
    const p = await new Page().open();
    const guest = await p.account.startGuest();
    await p.settled();
    p.edit((s) => withTasks(s, [task('k1', 'kept through linking')]));
    await eventually(async () => (await cloudKeys(p)).includes('tasks~k1'), 8000);
    const u = await p.signIn('rob.linked@example.org');
    expect(u.uid).toBe(guest.uid);
    await new Promise((r) => setTimeout(r, 200));
    expect(taskText(p.state, 'k1')).toBe('kept through linking');
    expect(p.state.settings.accountUid).toBe(guest.uid);
    const q = await new Page().open();
    await q.signIn('rob.linked@example.org');
    await eventually(() => taskText(q.state, 'k1') === 'kept through linking', 8000);
  }, 30000);

  it('signing in as another account keeps the previous account’s local copy and loads the new one in full', async () => {
    const p = await new Page().open();
    const first = await p.signIn('sam.first@example.org');
    await p.settled();
    p.edit((s) => withTasks(s, [task('s1', 'first account')]));
    await p.settled();
    // The second account has data of its own already.
    const other = await new Page().open();
    await other.signIn('tess.second@example.org');
    await other.settled();
    other.edit((s) => withTasks(s, [task('s2', 'second account')]));
    await other.settled();

    // Without the sign-out the state still names the first account.
    p.account.auth._signOutLocal();
    await new Promise((r) => setTimeout(r, 50));
    expect(taskText(p.state, 's1')).toBe(undefined);
    // The copy is made when the state still names another account at sign-in.
    p.store.update((s) => ({ ...withTasks(s, [task('s1', 'first account')]), settings: { ...s.settings, accountUid: first.uid } }));
    const second = await p.signIn('tess.second@example.org');
    await eventually(() => taskText(p.state, 's2') === 'second account', 8000);
    expect(taskText(p.state, 's1')).toBe(undefined);
    expect(p.state.settings.accountUid).toBe(second.uid);
    expect(p.provider.loads[p.provider.loads.length - 1]).toBe('full');
    const kept = JSON.parse(p.copies.m.get(first.uid)!);
    expect(kept.state.tasks.map((t: { id: string }) => t.id)).toContain('s1');
  }, 30000);
});

describe('a delta with too many records missing locally', () => {
  it('turns into a full load instead of deleting them in the cloud', async () => {
    const syncStorage = memorySyncStorage();
    const stateKv = memKv();
    const local = memoryStore();
    const session = memoryStore();
    const a = await new Page({ syncStorage, stateKv, local, session }).open();
    await a.signIn('uma.missing@example.org');
    await a.settled();
    const many = Array.from({ length: 30 }, (_, i) => task(`m${i}`, `record ${i}`));
    a.edit((s) => withTasks(s, many));
    await a.settled();
    await new Promise((r) => setTimeout(r, 1200)); // bookmark and synced map stored
    expect((await cloudKeys(a)).filter((k) => k.startsWith('tasks~m')).length).toBe(30);
    a.close();
    await deleteApp(a.account.app);

    // The page starts again with the same bookkeeping but a state that lost the records.
    const lost = JSON.parse(stateKv.m.get('tallora.state.v1')!);
    lost.tasks = lost.tasks.filter((t: { id: string }) => !t.id.startsWith('m'));
    stateKv.m.set('tallora.state.v1', JSON.stringify(lost));
    const again = await new Page({ syncStorage, stateKv, local, session }).open();
    // Same session store: the page comes back signed in.
    await eventually(() => again.provider.loads.includes('full'), 8000);
    expect(again.provider.loads).toEqual(['refused', 'full']);
    await eventually(() => again.state.tasks.filter((t) => t.id.startsWith('m')).length === 30, 8000);
    await again.settled();
    expect((await cloudKeys(again)).filter((k) => k.startsWith('tasks~m')).length).toBe(30);
  }, 40000);
});

describe('member names', () => {
  it('the settings name reaches every share I am a member of, once per change', async () => {
    const a = await new Page().open();
    const u = await a.signIn('rae.names@example.org');
    await a.settled();
    const db = getFirestore(a.account.app);
    const { shareId } = await createInvite(db, { kind: 'list', rootId: 'L-names', title: 'Trip', role: 'edit', me: { uid: u.uid, name: 'rae', email: 'rae.names@example.org' } });
    await eventually(() => (a.state.shares ?? []).some((s) => s.id === shareId), 8000);
    const memberName = async () => ((await getDoc(doc(db, 'shares', shareId))).data() as { members: Record<string, { name?: string }> }).members[u.uid].name;
    a.store.updateSettings({ name: '  Rae Lin  ' });
    await eventually(async () => (await memberName()) === 'Rae Lin', 8000);
    // An empty name is not sent: the share keeps the last one.
    a.store.updateSettings({ name: '   ' });
    await new Promise((r) => setTimeout(r, 300));
    expect(await memberName()).toBe('Rae Lin');
  }, 30000);
});

describe('the sign-out that follows a deletion', () => {
  /** A page whose provider reports a failed kept copy and records its wipes. */
  async function pageWith(copyFails: boolean) {
    const p = new Page();
    p.provider.stop();
    const told: string[] = [];
    const wiped: string[] = [];
    p.provider = new SyncProvider({
      account: p.account,
      store: p.store,
      env: { book: new SyncBook({ storage: p.syncStorage, flush: () => p.store.flush() }), status: new SyncStatus(), switches: new SyncSwitches(), now: Date.now },
      copies: copyFails
        ? { keep: async () => 'failed' as const, read: async () => null, remove: async () => {} }
        : localCopies(p.copies, null),
      pushDelay: 40,
      wipe: async (uid) => { await new Promise((r) => setTimeout(r, 100)); wiped.push(uid); },
      onKeepFailed: () => told.push('kept copy failed'),
    });
    await p.open();
    return { p, told, wiped };
  }

  it.each([
    ['keep, and the copy cannot be saved: the state stays and the user is told', 'keep' as const, true, true, ['kept copy failed'], []],
    ['keep: the state goes once the copy is saved', 'keep' as const, false, false, [], []],
    ['wipe: the state goes once the wipe ended', 'wipe' as const, false, false, [], ['self']],
  ])('%s', async (_n, choice, copyFails, stays, tells, wipes) => {
    const { setDeleteChoice } = await import('../account/deleteChoice');
    const { p, told, wiped } = await pageWith(copyFails);
    const u = await p.signIn(`del.${choice}.${copyFails}@example.org`);
    await p.settled();
    p.edit((s) => withTasks(s, [task('d1', 'before the deletion')]));
    expect(p.store.undo.count).toBeGreaterThan(0);
    setDeleteChoice(u.uid, choice);
    p.account.auth._signOutLocal();
    await new Promise((r) => setTimeout(r, 400));
    expect(taskText(p.state, 'd1')).toBe(stays ? 'before the deletion' : undefined);
    expect(told).toEqual(tells);
    expect(wiped).toEqual(wipes.map(() => u.uid));
    // Undo cannot bring the signed-out account's records back.
    if (!stays) expect(p.store.undo.count).toBe(0);
  }, 30000);
});
