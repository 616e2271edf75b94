// @vitest-environment node
// Several devices of one account against the real server (or, with
// TALLORA_TEST_SERVER_INSTANCES=N, each device on another of N servers over one database).
import { afterAll, afterEach, beforeAll, describe, expect, it } from 'vitest';
import { collection, doc, getDoc, getDocs, getFirestore, serverTimestamp, setDoc } from '../cloud/index';
import { eventually, startServers, type TestServer } from '../cloud/testServer';
import { initialState } from '../store/initial';
import type { AppState } from '../store/types';
import { toDocs } from './docs';
import { dropTask, editTask, task, taskText, withTasks } from './fixtures';
import { SimDevice } from './simDevice';
import { statusWord } from './status';
import { DELETES_MAX, openScope, PRUNE_AFTER_MS, pushScope, userScope } from './syncer';

let servers: TestServer[] = [];
let turn = 0;
/** The server the next device talks to: devices take the servers in turn. */
const server = () => servers[turn++ % servers.length];
beforeAll(async () => {
  servers = await startServers();
}, 60_000);
afterAll(async () => {
  for (const s of servers) await s.dispose();
});

const live: SimDevice[] = [];
afterEach(async () => {
  for (const d of live.splice(0)) await d.dispose();
});

let accounts = 0;
const newEmail = () => `user${++accounts}.${Date.now().toString(36)}@example.org`;

async function device(email: string, opts: ConstructorParameters<typeof SimDevice>[1] = {}, offset = 0): Promise<SimDevice> {
  const d = new SimDevice(server(), opts);
  d.clockOffset = offset;
  live.push(d);
  await d.signIn(email);
  d.open();
  return d;
}
async function ready(...ds: SimDevice[]) {
  await eventually(() => ds.every((d) => d.ready), 10_000);
}

function userDocs(s: AppState): Map<string, string> {
  return toDocs(s).user;
}
/** Every device holds the same documents and nothing is waiting to be sent. */
async function converged(ds: SimDevice[], ms = 15_000) {
  await eventually(() => {
    if (!ds.every((d) => d.ready && d.idle())) return false;
    const first = userDocs(ds[0].state);
    return ds.every((d) => {
      const m = userDocs(d.state);
      return m.size === first.size && [...m].every(([k, v]) => first.get(k) === v);
    });
  }, ms);
}
async function cloudKeys(d: SimDevice): Promise<string[]> {
  const s = await getDocs(collection(getFirestore(d.app), 'users', d.uid, 'items'));
  return s.docs.map((x) => x.id).sort();
}
const ids = (s: AppState) => s.tasks.map((t) => t.id).sort();
const DAY = 86_400_000;

describe('edits on several devices', () => {
  it('keeps an edit made offline on one device and an edit of another record made meanwhile elsewhere', async () => {
    const email = newEmail();
    const a = await device(email, { state: withTasks(initialState(), [task('t1'), task('t2')]) });
    await ready(a);
    const b = await device(email);
    const c = await device(email);
    await ready(b, c);
    await converged([a, b, c]);

    a.net.off();
    await eventually(() => statusWord(a.env.status.get()) === 'offline');
    a.edit((s) => editTask(s, 't1', { text: 'written offline' }));
    b.edit((s) => withTasks(editTask(s, 't2', { text: 'written online' }), [task('t3', 'new on b')]));
    await eventually(() => taskText(c.state, 't2') === 'written online' && taskText(c.state, 't3') === 'new on b');
    await eventually(() => a.pushes.length > 0 || !a.idle());
    expect(taskText(b.state, 't1')).toBe('t1');

    a.net.up();
    await converged([a, b, c]);
    for (const d of [a, b, c]) {
      expect(taskText(d.state, 't1')).toBe('written offline');
      expect(taskText(d.state, 't2')).toBe('written online');
      expect(taskText(d.state, 't3')).toBe('new on b');
    }
    expect(statusWord(a.env.status.get())).toBe('synced');
  }, 30_000);
});

describe('a device that was away', () => {
  it.each([
    { away: 'a few minutes', offset: 0, load: 'delta', slowBook: false },
    // The delta's answer comes before the synced map is read; it waits for it.
    { away: 'a few minutes, reading its synced map slowly,', offset: 0, load: 'delta', slowBook: true },
    { away: 'four days', offset: 4 * DAY, load: 'full', slowBook: false },
  ])('opens after $away with a $load load and misses nothing', async ({ offset, load, slowBook }) => {
    const email = newEmail();
    const seed = Array.from({ length: 10 }, (_, i) => task(`s${i}`));
    const a = await device(email, { state: withTasks(initialState(), seed) });
    await ready(a);
    const c = await device(email);
    await ready(c);
    await converged([a, c]);
    const storage = c.storage;
    const cState = c.state;
    await new Promise((r) => setTimeout(r, 900)); // the bookmark is saved
    await c.dispose();
    live.splice(live.indexOf(c), 1);

    a.edit((s) => {
      let n = withTasks(s, Array.from({ length: 30 }, (_, i) => task(`n${i}`, `new ${i}`)));
      n = editTask(n, 's1', { text: 'changed while away' });
      n = dropTask(n, 's2');
      // Deleted and made again under the same id: it lives.
      n = dropTask(n, 's3');
      return n;
    });
    await eventually(() => a.idle() && a.pushes.some((p) => p.deleted.includes('tasks~s2')));
    a.edit((s) => withTasks(s, [task('s3', 'made again')]));
    await eventually(() => a.idle() && a.pushes.some((p) => p.written.includes('tasks~s3')));
    a.edit((s) => ({ ...s, settings: { ...s.settings, name: 'Ann' } }));

    let back: SimDevice;
    if (slowBook) {
      back = new SimDevice(server(), { storage, state: cState });
      live.push(back);
      await back.signIn(email);
      const book = back.env.book;
      const read = book.loadSynced.bind(book);
      book.loadSynced = async (path) => {
        await new Promise((r) => setTimeout(r, 400));
        return read(path);
      };
      back.open();
    } else back = await device(email, { storage, state: cState }, offset);
    await converged([a, back]);
    expect(back.loads[0]).toBe(load);
    expect(ids(back.state)).toEqual(ids(a.state));
    expect(taskText(back.state, 's1')).toBe('changed while away');
    expect(taskText(back.state, 's3')).toBe('made again');
    expect(ids(back.state)).not.toContain('s2');
    expect(back.state.settings.name).toBe('Ann');
    expect(await cloudKeys(a)).not.toContain('tasks~s2');
  }, 40_000);
});

describe('a device that starts empty', () => {
  it('takes what the cloud holds and pushes nothing of its emptiness', async () => {
    const email = newEmail();
    const seed = Array.from({ length: 40 }, (_, i) => task(`k${i}`));
    const a = await device(email, { state: withTasks({ ...initialState(), settings: { ...initialState().settings, name: 'Ann', favOrder: ['t:k1'] } }, seed) });
    await ready(a);
    await eventually(() => a.idle() && a.pushes.length > 0);
    const before = await cloudKeys(a);

    const fresh = await device(email, { state: withTasks(initialState(), [task('mine', 'only on the new device')]) });
    await ready(fresh);
    await converged([a, fresh]);
    expect(fresh.pushes.every((p) => p.deleted.length === 0)).toBe(true);
    expect(ids(a.state)).toEqual([...seed.map((t) => t.id), 'mine'].sort());
    expect(a.state.settings.name).toBe('Ann');
    expect(fresh.state.settings.favOrder).toEqual(['t:k1']);
    expect(await cloudKeys(a)).toEqual([...before, 'tasks~mine'].sort());
  }, 30_000);
});

describe('deletions', () => {
  it('reach every device and are not brought back by a device that was offline', async () => {
    const email = newEmail();
    const a = await device(email, { state: withTasks(initialState(), [task('d1'), task('d2'), task('d3')]) });
    await ready(a);
    const b = await device(email);
    const c = await device(email);
    await ready(b, c);
    await converged([a, b, c]);

    c.net.off();
    await eventually(() => statusWord(c.env.status.get()) === 'offline');
    a.edit((s) => dropTask(s, 'd1'));
    await eventually(() => !ids(b.state).includes('d1'));
    c.edit((s) => editTask(s, 'd2', { text: 'stale device edit' }));
    await new Promise((r) => setTimeout(r, 200));
    c.net.up();
    await converged([a, b, c]);
    for (const d of [a, b, c]) {
      expect(ids(d.state)).toEqual(['d2', 'd3']);
      expect(taskText(d.state, 'd2')).toBe('stale device edit');
    }
    expect(await cloudKeys(a)).not.toContain('tasks~d1');
    const marks = (await getDoc(doc(getFirestore(a.app), 'users', a.uid, 'meta', 'deletes'))).data()!.d;
    expect(Object.keys(marks)).toContain('tasks~d1');
  }, 30_000);

  it('a stale device that was closed learns of the deletion instead of pushing the record again', async () => {
    const email = newEmail();
    const a = await device(email, { state: withTasks(initialState(), [task('x1'), task('x2')]) });
    await ready(a);
    const c = await device(email);
    await ready(c);
    await converged([a, c]);
    const { storage, state } = c;
    await new Promise((r) => setTimeout(r, 900));
    await c.dispose();
    live.splice(live.indexOf(c), 1);
    a.edit((s) => dropTask(s, 'x1'));
    await eventually(() => a.idle() && a.pushes.some((p) => p.deleted.includes('tasks~x1')));

    const back = await device(email, { storage, state });
    await converged([a, back]);
    expect(back.loads).toEqual(['delta']);
    expect(ids(back.state)).toEqual(['x2']);
    expect(await cloudKeys(a)).not.toContain('tasks~x1');
    // Once open on a delta, later deletions come through the delete marks.
    a.edit((s) => dropTask(s, 'x2'));
    await eventually(() => ids(back.state).length === 0);
    await converged([a, back]);
  }, 30_000);
});

describe('a delta that would lose records', () => {
  // Records written within the delta's slack come again either way; what
  // differs is whether the device trusts the delta.
  it.each([
    { missing: 3, loads: ['delta'] },
    { missing: 60, loads: ['refused', 'full'] },
  ])('with $missing of 100 records missing locally gives loads $loads and loses nothing', async ({ missing, loads }) => {
    const email = newEmail();
    const seed = Array.from({ length: 100 }, (_, i) => task(`m${i}`));
    const a = await device(email, { state: withTasks(initialState(), seed) });
    await ready(a);
    await eventually(() => a.idle() && a.pushes.length > 0);
    const { storage, state } = a;
    await new Promise((r) => setTimeout(r, 900));
    await a.dispose();
    live.splice(0);
    const before = (await (async () => {
      const probe = await device(email);
      await ready(probe);
      const k = await cloudKeys(probe);
      await probe.dispose();
      live.splice(0);
      return k;
    })()).length;

    // The local copy lost records while the page was closed.
    const damaged = { ...state, tasks: state.tasks.slice(missing) };
    const back = await device(email, { storage, state: damaged });
    await ready(back);
    await eventually(() => back.idle(), 10_000);
    await new Promise((r) => setTimeout(r, 300));
    await eventually(() => back.idle(), 10_000);
    expect(back.loads).toEqual(loads);
    expect((await cloudKeys(back)).length).toBe(before);
    expect(back.state.tasks.length).toBe(100);
    expect(back.pushes.flatMap((p) => p.deleted)).toEqual([]);
  }, 40_000);
});

describe('loads and marks', () => {
  it('a cached first answer is never the load: nothing applies until the server answers', async () => {
    const email = newEmail();
    const a = await device(email, { state: withTasks(initialState(), [task('c1')]) });
    await ready(a);
    await eventually(() => a.idle() && a.pushes.length > 0);
    const b = new SimDevice(server());
    live.push(b);
    await b.signIn(email);
    b.net.off();
    b.open();
    await new Promise((r) => setTimeout(r, 600));
    expect(b.loads).toEqual([]);
    expect(ids(b.state)).toEqual([]);
    expect(statusWord(b.env.status.get())).toBe('offline');
    b.net.up();
    await converged([a, b]);
    expect(b.loads).toEqual(['full']);
    expect(ids(b.state)).toEqual(['c1']);
  }, 30_000);

  it('marks older than twelve days are pruned after a full load', async () => {
    const email = newEmail();
    const a = await device(email, { state: withTasks(initialState(), [task('p1'), task('p2')]) });
    await ready(a);
    await eventually(() => a.idle() && a.pushes.length > 0);
    a.edit((s) => dropTask(dropTask(s, 'p1'), 'p2'));
    await eventually(() => a.idle() && a.pushes.some((p) => p.deleted.length === 2));
    const late = await device(email, {}, PRUNE_AFTER_MS + DAY);
    await ready(late);
    const ref = doc(getFirestore(a.app), 'users', a.uid, 'meta', 'deletes');
    await eventually(async () => Object.keys((await getDoc(ref)).data()!.d).length === 0);
  }, 30_000);

  it('too many live marks collapse into a full mark and the other devices load in full again', async () => {
    const email = newEmail();
    const a = await device(email, { state: withTasks(initialState(), [task('f1')]) });
    await ready(a);
    await eventually(() => a.idle() && a.pushes.length > 0);
    const db = getFirestore(a.app);
    const ref = doc(db, 'users', a.uid, 'meta', 'deletes');
    const d: Record<string, unknown> = {};
    for (let i = 0; i <= DELETES_MAX; i++) d[`tasks~gone${i}`] = serverTimestamp();
    await setDoc(ref, { d }, { merge: true });
    expect(a.loads).toEqual(['full']);

    const b = await device(email);
    await ready(b);
    await eventually(async () => {
      const data = (await getDoc(ref)).data()!;
      return Object.keys(data.d).length === 0 && !!data.full;
    });
    await eventually(() => a.loads.length === 2);
    expect(a.loads).toEqual(['full', 'full']);
    await converged([a, b]);
    expect(ids(a.state)).toEqual(['f1']);
  }, 30_000);
});

describe('pushes', () => {
  it('a push whose every record is too large reports failure and writes nothing', async () => {
    const email = newEmail();
    const a = await device(email);
    await ready(a);
    await eventually(() => a.idle());
    const before = await cloudKeys(a);
    const huge = JSON.stringify({ id: 'big', text: 'x'.repeat(1_100_000) });
    const r = await pushScope(a.scope, new Map([['tasks~big', huge]]), new Map(), undefined, a.env, a.uid);
    expect(r).toMatchObject({ ok: false, big: ['tasks~big'], written: [] });
    expect(statusWord(a.env.status.get())).toBe('error');
    expect(await cloudKeys(a)).toEqual(before);
  }, 20_000);

  it('sends a few thousand changes in batches of one commit each, with their delete marks', async () => {
    const email = newEmail();
    const a = await device(email, { state: withTasks(initialState(), Array.from({ length: 900 }, (_, i) => task(`b${i}`))) });
    await ready(a);
    await eventually(() => a.idle() && a.pushes.length > 0, 15_000);
    a.edit((s) => ({ ...s, tasks: s.tasks.slice(450) }));
    await eventually(() => a.idle() && a.pushes.length > 1, 15_000);
    expect(a.pushes[1].deleted.length).toBe(450);
    const keys = await cloudKeys(a);
    expect(keys.filter((k) => k.startsWith('tasks~')).length).toBe(450);
    const marks = (await getDoc(doc(getFirestore(a.app), 'users', a.uid, 'meta', 'deletes'))).data()!.d;
    expect(Object.keys(marks).length).toBe(450);
  }, 40_000);

  it('holds still while paused and for a share being closed', async () => {
    const email = newEmail();
    const a = await device(email);
    await ready(a);
    await eventually(() => a.idle());
    a.env.switches.pauseSync();
    const docs = new Map([['tasks~p', JSON.stringify(task('p'))]]);
    expect(await pushScope(a.scope, docs, new Map(), undefined, a.env, a.uid)).toMatchObject({ ok: true, written: [] });
    a.env.switches.resumeSync();
    a.env.switches.markClosing('S1');
    const share = { ...a.scope, path: 'shares/S1/items', shareId: 'S1' };
    expect(await pushScope(share, docs, new Map(), undefined, a.env, a.uid)).toMatchObject({ ok: true, written: [] });
    expect(await cloudKeys(a)).not.toContain('tasks~p');
    expect(await pushScope(a.scope, docs, new Map(), undefined, a.env, a.uid)).toMatchObject({ ok: true, written: ['tasks~p'] });
  }, 20_000);

  it('a refused push restores the synced map and a refused listener reports an error', async () => {
    const a = await device(newEmail());
    const b = await device(newEmail());
    await ready(a, b);
    await eventually(() => a.idle() && b.idle());
    const theirs = userScope(getFirestore(a.app), b.uid);
    const synced = new Map([['tasks~old', 'h:1']]);
    const r = await pushScope(theirs, new Map([['tasks~x', JSON.stringify(task('x'))]]), synced, undefined, a.env, a.uid);
    expect(r.ok).toBe(false);
    expect(synced).toEqual(new Map([['tasks~old', 'h:1']]));
    expect(statusWord(a.env.status.get())).toBe('error');
    expect(await cloudKeys(b)).not.toContain('tasks~x');
    let errors = 0;
    const stop = openScope(theirs.path, theirs.items, theirs.deletes, {
      isPaused: () => false,
      onFull: () => {},
      onDelta: () => true,
      onChanges: () => {},
      onDeleted: () => {},
      onError: () => errors++,
    }, false, a.env);
    await eventually(() => errors === 1);
    stop();
  }, 20_000);

  it('a paused device lets snapshots pass by and sends nothing until resumed', async () => {
    const email = newEmail();
    const a = await device(email, { state: withTasks(initialState(), [task('q1')]) });
    await ready(a);
    const b = await device(email);
    await ready(b);
    await converged([a, b]);
    b.env.switches.pauseSync();
    b.edit((s) => withTasks(s, [task('q2', 'while paused')]));
    a.edit((s) => editTask(s, 'q1', { text: 'edited on a' }));
    await eventually(() => a.idle() && a.pushes.length > 1);
    await new Promise((r) => setTimeout(r, 300));
    expect(taskText(b.state, 'q1')).toBe('q1');
    expect(await cloudKeys(a)).not.toContain('tasks~q2');
    b.env.switches.resumeSync();
    b.schedulePush();
    await eventually(async () => (await cloudKeys(a)).includes('tasks~q2'));
  }, 20_000);
});
