// @vitest-environment node
import { createHash } from 'node:crypto';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import {
  arrayRemove, arrayUnion, collection, deleteField, doc, getAuth, getBytes, getDoc, getDocs, getFirestore, getFunctions,
  getMetadata, getStorage, httpsCallable, limit, onSnapshot, query, ref, runTransaction, sendSignInLinkToEmail,
  serverTimestamp, setDoc, signInAnonymously, signInWithEmailLink, Timestamp, updateDoc, uploadBytesResumable, where,
  writeBatch, deleteObject, deleteDoc, whenListening, CloudApp, QuerySnapshot, DocumentSnapshot,
} from './index';
import WebSocket from 'ws';
import { initializeApp, memoryStore } from './app';
import { device, eventually, startServer, TestServer } from './testServer';

let server: TestServer;
beforeAll(async () => {
  server = await startServer();
});
afterAll(async () => server?.dispose());

async function signedIn(email: string): Promise<{ app: CloudApp; uid: string }> {
  const app = device(server);
  const auth = getAuth(app);
  await sendSignInLinkToEmail(auth, email, { url: 'app://localhost/auth' });
  const u = await signInWithEmailLink(auth, email, await server.lastLink(email));
  return { app, uid: u.user.uid };
}

function record<T>(into: T[]) {
  return (s: T) => into.push(s);
}

async function failCode(p: Promise<unknown>) {
  try {
    await p;
    return 'none';
  } catch (e) {
    return (e as { code: string }).code;
  }
}

const INVITE_MS = 48 * 3600 * 1000;

describe('sharing a list between two devices', () => {
  it('an invitation lets a second account join, both see each other, and removal ends access', async () => {
    const ann = await signedIn('ann.share@example.org');
    const bo = await signedIn('bo.share@example.org');
    const dbA = getFirestore(ann.app);
    const dbB = getFirestore(bo.app);

    const shareRef = doc(collection(dbA, 'shares'));
    const token = 'T'.repeat(8) + Math.random().toString(36).slice(2).replace(/[^a-z0-9]/g, 'x').padEnd(24, 'q').slice(0, 24);
    const b1 = writeBatch(dbA);
    b1.set(shareRef, {
      owner: ann.uid, kind: 'list', rootId: 'L1', memberIds: [ann.uid],
      members: { [ann.uid]: { role: 'owner', name: 'Ann', email: 'ann.share@example.org' } }, createdAt: serverTimestamp(),
    });
    b1.set(doc(dbA, 'invites', token), {
      shareId: shareRef.id, owner: ann.uid, ownerName: 'Ann', kind: 'list', title: 'Groceries', role: 'edit',
      createdAt: serverTimestamp(), expiresAt: Timestamp.fromMillis(Date.now() + INVITE_MS), usedBy: null,
    });
    await b1.commit();
    await setDoc(doc(dbA, 'shares', shareRef.id, 'items', 'categories~L1'), { j: '{"name":"Groceries"}', at: serverTimestamp(), by: ann.uid });

    const boShares: QuerySnapshot[] = [];
    const stopShares = onSnapshot(query(collection(dbB, 'shares'), where('memberIds', 'array-contains', bo.uid)), { includeMetadataChanges: true }, record(boShares));
    await eventually(() => boShares.some((s) => !s.metadata.fromCache));

    // Before joining, the share's items are closed to Bo.
    expect(await failCode(getDocs(collection(dbB, 'shares', shareRef.id, 'items')))).toBe('permission-denied');

    const invite = await getDoc(doc(dbB, 'invites', token));
    expect(invite.data()!.shareId).toBe(shareRef.id);
    const join = writeBatch(dbB);
    join.update(doc(dbB, 'invites', token), { usedBy: bo.uid, usedAt: serverTimestamp() });
    join.update(doc(dbB, 'shares', shareRef.id), {
      memberIds: arrayUnion(bo.uid),
      [`members.${bo.uid}`]: { role: 'edit', name: 'Bo', email: 'bo.share@example.org', via: token },
    });
    await join.commit();
    await eventually(() => boShares.at(-1)!.docChanges().some((c) => c.type === 'added' && c.doc.id === shareRef.id));

    const annItems: QuerySnapshot[] = [];
    const boItems: QuerySnapshot[] = [];
    const stopA = onSnapshot(collection(dbA, 'shares', shareRef.id, 'items'), { includeMetadataChanges: true }, record(annItems));
    const boErrors: string[] = [];
    const stopB = onSnapshot(collection(dbB, 'shares', shareRef.id, 'items'), { includeMetadataChanges: true }, record(boItems), (e: { code: string }) => boErrors.push(e.code));
    await eventually(() => boItems.some((s) => s.docs.some((d) => d.id === 'categories~L1')));

    await setDoc(doc(dbB, 'shares', shareRef.id, 'items', 'tasks~t1'), { j: '{"title":"milk"}', at: serverTimestamp(), by: bo.uid });
    const seen = await eventually(() => annItems.flatMap((s) => s.docChanges()).find((c) => c.doc.id === 'tasks~t1'));
    expect(seen.type).toBe('added');
    expect(seen.doc.data()).toMatchObject({ by: bo.uid, j: '{"title":"milk"}' });
    expect(seen.doc.data().at).toBeInstanceOf(Timestamp);

    await setDoc(doc(dbA, 'shares', shareRef.id, 'items', 'tasks~t1'), { j: '{"title":"oat milk"}', at: serverTimestamp(), by: ann.uid });
    await eventually(() => boItems.flatMap((s) => s.docChanges()).some((c) => c.type === 'modified' && c.doc.data().j.includes('oat')));

    // A forged writer or a client time is refused.
    expect(await failCode(setDoc(doc(dbB, 'shares', shareRef.id, 'items', 'tasks~t2'), { j: '{}', at: serverTimestamp(), by: ann.uid }))).toBe('permission-denied');
    expect(await failCode(setDoc(doc(dbB, 'shares', shareRef.id, 'items', 'tasks~t2'), { j: '{}', at: Timestamp.fromMillis(Date.now() + 86400000), by: bo.uid }))).toBe('permission-denied');

    await updateDoc(doc(dbA, 'shares', shareRef.id), { memberIds: arrayRemove(bo.uid), [`members.${bo.uid}`]: deleteField() });
    await eventually(() => boErrors.includes('permission-denied'));
    await eventually(() => boShares.at(-1)!.docChanges().some((c) => c.type === 'removed' && c.doc.id === shareRef.id));
    expect(await failCode(getDocs(collection(dbB, 'shares', shareRef.id, 'items')))).toBe('permission-denied');
    stopA();
    stopB();
    stopShares();
  });
});

describe('listeners and queued writes across a server restart', () => {
  it('goes to the cache while the server is down, then catches up, and the queued write lands', async () => {
    const app = device(server);
    const { user } = await signInAnonymously(getAuth(app));
    const db = getFirestore(app);
    const items = collection(db, 'users', user.uid, 'items');
    await setDoc(doc(items, 'a'), { j: 'one', at: serverTimestamp(), by: user.uid });
    const snaps: QuerySnapshot[] = [];
    const stop = onSnapshot(items, { includeMetadataChanges: true }, record(snaps));
    await eventually(() => snaps.some((s) => !s.metadata.fromCache && s.size === 1));

    const other = device(server);
    (getAuth(other) as any)._adoptWire({ ...(await (await fetch(`${server.url}/v1/auth/token`, {
      method: 'POST', headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify({ refreshToken: getAuth(app)._session!.refreshToken }),
    })).json()) });

    await server.stop();
    await eventually(() => snaps.at(-1)!.metadata.fromCache);
    expect(snaps.at(-1)!.size).toBe(1);
    expect(snaps.at(-1)!.docChanges()).toEqual([]);

    let landed = false;
    const queued = setDoc(doc(items, 'b'), { j: 'two', at: serverTimestamp(), by: user.uid }).then(() => (landed = true));
    await new Promise((r) => setTimeout(r, 300));
    expect(landed).toBe(false);

    await server.restart();
    await queued;
    // The other device writes after the restart; both arrive on the resumed listener.
    await setDoc(doc(getFirestore(other), 'users', user.uid, 'items', 'c'), { j: 'three', at: serverTimestamp(), by: user.uid });
    const last = await eventually(() => {
      const s = snaps.at(-1)!;
      return !s.metadata.fromCache && s.size === 3 ? s : null;
    });
    const arrived = snaps.filter((s) => !s.metadata.fromCache).flatMap((s) => s.docChanges().map((c) => `${c.type}:${c.doc.id}`));
    expect(arrived).toContain('added:b');
    expect(arrived).toContain('added:c');
    expect(last.docs.map((d) => d.id)).toEqual(['a', 'b', 'c']);
    stop();
  }, 20000);

  it('a delta query sees only later records and a document listener reports removal', async () => {
    const app = device(server);
    const { user } = await signInAnonymously(getAuth(app));
    const db = getFirestore(app);
    const items = collection(db, 'users', user.uid, 'items');
    await setDoc(doc(items, 'old'), { j: 'x', at: serverTimestamp() });
    const t = (await getDoc(doc(items, 'old'))).get('at') as Timestamp;
    await new Promise((r) => setTimeout(r, 5));
    await setDoc(doc(items, 'new'), { j: 'y', at: serverTimestamp() });
    await setDoc(doc(db, 'users', user.uid, 'meta', 'deletes'), { d: { gone: serverTimestamp() } }, { merge: true });
    const delta = await getDocs(query(items, where('at', '>', t)));
    expect(delta.docs.map((d) => d.id)).toEqual(['new']);
    const single: DocumentSnapshot[] = [];
    const stop = onSnapshot(doc(items, 'new'), record(single));
    await eventually(() => single.some((s) => s.exists()));
    const b = writeBatch(db);
    b.delete(doc(items, 'new'));
    b.set(doc(db, 'users', user.uid, 'meta', 'deletes'), { d: { new: serverTimestamp() } }, { merge: true });
    await b.commit();
    await eventually(() => !single.at(-1)!.exists());
    const marks = (await getDoc(doc(db, 'users', user.uid, 'meta', 'deletes'))).data()!.d;
    expect(Object.keys(marks).sort()).toEqual(['gone', 'new']);
    stop();
  });
});

describe('query listeners', () => {
  it('name each change with its place in the listing before and after', async () => {
    const app = device(server);
    const { user } = await signInAnonymously(getAuth(app));
    const items = collection(getFirestore(app), 'users', user.uid, 'items');
    await setDoc(doc(items, 'c'), { j: 'c', at: serverTimestamp(), by: user.uid });
    await setDoc(doc(items, 'a'), { j: 'a', at: serverTimestamp(), by: user.uid });
    const snaps: QuerySnapshot[] = [];
    const stop = onSnapshot(items, record(snaps));
    const changes = (n: number) =>
      eventually(() => (snaps.length >= n ? snaps[n - 1].docChanges().map((c) => `${c.type}:${c.doc.id}:${c.oldIndex}:${c.newIndex}`) : null));
    expect(await changes(1)).toEqual(['added:a:-1:0', 'added:c:-1:1']);
    await setDoc(doc(items, 'b'), { j: 'b', at: serverTimestamp(), by: user.uid });
    expect(await changes(2)).toEqual(['added:b:-1:1']);
    await setDoc(doc(items, 'c'), { j: 'c again', at: serverTimestamp(), by: user.uid });
    expect(await changes(3)).toEqual(['modified:c:2:2']);
    await deleteDoc(doc(items, 'a'));
    expect(await changes(4)).toEqual(['removed:a:0:-1']);
    stop();
  });

  // A listing of 120; then batches that add, remove and change documents at
  // its start, middle and end, and one that changes most of it at once.
  it.each<[string, (i: number) => 'add' | 'remove' | 'change' | null]>([
    ['a few at both ends and in the middle', (i) => (i === 0 || i === 119 || i === 60 ? 'remove' : i % 37 === 1 ? 'change' : null)],
    ['new ones between the old', (i) => (i % 10 === 5 ? 'add' : null)],
    ['most of them at once', (i) => (i % 3 === 0 ? 'remove' : i % 3 === 1 ? 'add' : 'change')],
  ])('keep each snapshot in path order with its changes placed before and after: %s', async (_name, what) => {
    const app = device(server);
    const { user } = await signInAnonymously(getAuth(app));
    const db = getFirestore(app);
    const items = collection(db, 'users', user.uid, 'items');
    const id = (i: number, extra = '') => 'd' + String(i).padStart(3, '0') + extra;
    const b0 = writeBatch(db);
    for (let i = 0; i < 120; i++) b0.set(doc(items, id(i)), { j: 'x', at: serverTimestamp(), by: user.uid });
    await b0.commit();
    const snaps: QuerySnapshot[] = [];
    const stop = onSnapshot(items, record(snaps));
    await eventually(() => snaps.length === 1 || null);
    const before = snaps[0];
    const b = writeBatch(db);
    for (let i = 0; i < 120; i++) {
      const w = what(i);
      if (w === 'remove') b.delete(doc(items, id(i)));
      if (w === 'change') b.set(doc(items, id(i)), { j: 'y', at: serverTimestamp(), by: user.uid });
      if (w === 'add') b.set(doc(items, id(i, 'b')), { j: 'z', at: serverTimestamp(), by: user.uid });
    }
    await b.commit();
    await eventually(() => snaps.length === 2 || null);
    const after = snaps[1];
    const ids = (s: QuerySnapshot) => s.docs.map((d) => d.id);
    // Read only now: the first snapshot still lists what it listed.
    expect(ids(before)).toEqual(Array.from({ length: 120 }, (_, i) => id(i)));
    expect(ids(after)).toEqual([...ids(after)].sort());
    expect(after.size).toBe(after.docs.length);
    const expected = new Set(ids(before));
    for (let i = 0; i < 120; i++) {
      if (what(i) === 'remove') expected.delete(id(i));
      if (what(i) === 'add') expected.add(id(i, 'b'));
    }
    expect(ids(after)).toEqual([...expected].sort());
    for (const c of after.docChanges()) {
      expect(c.oldIndex).toBe(c.type === 'added' ? -1 : ids(before).indexOf(c.doc.id));
      expect(c.newIndex).toBe(c.type === 'removed' ? -1 : ids(after).indexOf(c.doc.id));
    }
    expect(after.docChanges().map((c) => c.type).sort()).toEqual(
      Array.from({ length: 120 }, (_, i) => what(i)).filter((w) => w).map((w) => ({ add: 'added', remove: 'removed', change: 'modified' })[w!]).sort(),
    );
    stop();
  });
});

describe('waiting for the listeners to reach the server', () => {
  // Long enough that a test passing on the cap would be plain.
  const CAP = 20_000;
  let apps = 0;
  function recordingDevice(url: string, sent: string[]): CloudApp {
    class Recording extends WebSocket {
      send(data: any, ...rest: any[]) {
        sent.push(JSON.parse(String(data)).t);
        (super.send as any)(data, ...rest);
      }
    }
    return initializeApp({ serverUrl: url, projectId: 'test', WebSocket: Recording, storage: memoryStore() }, `listening-${++apps}`);
  }
  const settle = async (p: Promise<void>) => {
    const t0 = Date.now();
    await p;
    return Date.now() - t0;
  };

  it('resolves once the listens are sent, at once on an open connection and without one', async () => {
    const sent: string[] = [];
    const app = recordingDevice(server.url, sent);
    const { user } = await signInAnonymously(getAuth(app));
    const db = getFirestore(app);
    expect(await settle(whenListening(db, CAP))).toBeLessThan(1000);
    const items = collection(db, 'users', user.uid, 'items');
    const stop = onSnapshot(items, () => {});
    expect(sent).toEqual([]);
    expect(await settle(whenListening(db, CAP))).toBeLessThan(CAP / 2);
    expect(sent).toEqual(['auth', 'listen']);
    // A second listener on the open connection is sent as it is made.
    const stop2 = onSnapshot(doc(db, 'users', user.uid, 'meta', 'deletes'), () => {});
    expect(sent).toEqual(['auth', 'listen', 'listen']);
    expect(await settle(whenListening(db, CAP))).toBeLessThan(1000);
    stop();
    stop2();
  });

  it('resolves when the connection fails, and at the cap when it never answers', async () => {
    const refused = recordingDevice('http://127.0.0.1:1', []);
    const stop = onSnapshot(collection(getFirestore(refused), 'users', 'u', 'items'), () => {}, () => {});
    expect(await settle(whenListening(getFirestore(refused), CAP))).toBeLessThan(CAP / 2);
    stop();
    // A server that takes the connection and says nothing.
    const { createServer } = await import('node:net');
    const silent = createServer(() => {});
    await new Promise<void>((r) => silent.listen(0, '127.0.0.1', r));
    const port = (silent.address() as { port: number }).port;
    const mute = recordingDevice(`http://127.0.0.1:${port}`, []);
    const stop2 = onSnapshot(collection(getFirestore(mute), 'users', 'u', 'items'), () => {}, () => {});
    const waited = await settle(whenListening(getFirestore(mute), 300));
    expect(waited).toBeGreaterThanOrEqual(290);
    stop2();
    silent.close();
  });
});

describe('files sent by e-mail', () => {
  it('uploads with progress, offers the file, and lets only the receiver download it', async () => {
    const ann = await signedIn('ann.files@example.org');
    const bo = await signedIn('bo.files@example.org');
    const stranger = await signedIn('cy.files@example.org');
    const bytes = new Uint8Array(700 * 1024).map((_, i) => (i * 7) % 251);
    bytes.set([0x25, 0x50, 0x44, 0x46], 0);
    const hash = createHash('sha256').update(bytes).digest('hex');
    const path = `u/${ann.uid}/${hash}.pdf`;

    const progress: number[] = [];
    const task = uploadBytesResumable(ref(getStorage(ann.app), path), bytes, { contentType: 'application/pdf' });
    task.on('state_changed', (s) => progress.push(s.bytesTransferred));
    await task;
    expect(progress.length).toBeGreaterThan(2);
    expect(progress.at(-1)).toBe(bytes.length);
    expect((await getMetadata(ref(getStorage(ann.app), path))).size).toBe(bytes.length);

    const wrong = uploadBytesResumable(ref(getStorage(ann.app), `u/${ann.uid}/${'0'.repeat(64)}.pdf`), bytes, { contentType: 'application/pdf' });
    expect(await failCode(wrong.then())).toBe('storage/invalid-checksum');
    expect(await failCode(uploadBytesResumable(ref(getStorage(bo.app), path), bytes, { contentType: 'application/pdf' }).then())).toBe('storage/unauthorized');
    expect(await failCode(getBytes(ref(getStorage(bo.app), path)))).toBe('storage/unauthorized');

    const shareFile = httpsCallable(getFunctions(ann.app), 'shareFile');
    const send = (email: string, h = hash) => shareFile({ hash: h, kind: 'pdf', email, name: 'a.pdf', title: 'A', fromName: 'Ann@home' }).then((r) => r.data as any);
    const offer = await send('BO.files@example.org');
    expect(offer.ok).toBe(true);
    expect(await send('bo.files@example.org')).toEqual({ error: 'already' });
    expect(await send('ann.files@example.org')).toEqual({ error: 'self' });
    expect(await send('nobody')).toEqual({ error: 'badEmail' });
    expect(await send('dan@example.org', 'f'.repeat(64))).toEqual({ error: 'upload' });
    const guest = device(server);
    await signInAnonymously(getAuth(guest));
    expect((await httpsCallable(getFunctions(guest), 'shareFile')({ hash, kind: 'pdf', email: 'x@example.org' })).data).toEqual({ error: 'guest' });
    expect((await server.outbox('bo.files@example.org')).some((m) => m.purpose === 'fileOffer')).toBe(true);

    const dbB = getFirestore(bo.app);
    const pending: QuerySnapshot[] = [];
    const stop = onSnapshot(query(collection(dbB, 'fshares'), where('email', '==', 'bo.files@example.org'), where('got', '==', null), limit(50)), record(pending));
    const listed = await eventually(() => pending.find((s) => s.size === 1));
    expect(listed.docs[0].data()).toMatchObject({ from: ann.uid, fromName: 'Annhome', hash, size: bytes.length });
    expect(await failCode(getDocs(query(collection(getFirestore(stranger.app), 'fshares'), where('email', '==', 'bo.files@example.org'))))).toBe('permission-denied');

    // Nobody but the addressee may take or drop the offer.
    const dbC = getFirestore(stranger.app);
    expect(await failCode(updateDoc(doc(dbC, 'fshares', offer.id), { to: stranger.uid, got: serverTimestamp(), expiresAt: deleteField() }))).toBe('permission-denied');
    expect(await failCode(deleteDoc(doc(dbC, 'fshares', offer.id)))).toBe('permission-denied');
    expect(await failCode(getDoc(doc(dbC, 'fshares', offer.id)))).toBe('permission-denied');
    // The addressee may not change what was offered.
    expect(await failCode(updateDoc(doc(dbB, 'fshares', offer.id), { to: bo.uid, got: serverTimestamp(), expiresAt: deleteField(), size: 1 }))).toBe('permission-denied');

    await runTransaction(dbB, async (t) => {
      const s = await t.get(doc(dbB, 'fshares', offer.id));
      t.update(s.ref, { to: bo.uid, got: serverTimestamp(), expiresAt: deleteField() });
    });
    await eventually(() => pending.at(-1)!.size === 0);
    const got = new Uint8Array(await getBytes(ref(getStorage(bo.app), path)));
    expect(createHash('sha256').update(got).digest('hex')).toBe(hash);
    expect(await failCode(getBytes(ref(getStorage(stranger.app), path)))).toBe('storage/unauthorized');
    await deleteObject(ref(getStorage(ann.app), path));
    expect(await failCode(getMetadata(ref(getStorage(ann.app), path)))).toBe('storage/object-not-found');
    stop();
  });
});

describe('transactions', () => {
  it('two devices changing one document at once both land, one after a retry', async () => {
    const one = await signedIn('tx@example.org');
    const two = device(server);
    await signInWithEmailLink(getAuth(two), 'tx@example.org', await (async () => {
      await sendSignInLinkToEmail(getAuth(two), 'tx@example.org', { url: 'app://localhost/auth' });
      return server.lastLink('tx@example.org');
    })());
    const path = ['users', one.uid] as const;
    await setDoc(doc(getFirestore(one.app), ...path), { n: 0 }, { merge: true });
    let attempts = 0;
    const bump = (app: CloudApp) =>
      runTransaction(getFirestore(app), async (t) => {
        attempts++;
        const s = await t.get(doc(getFirestore(app), ...path));
        await new Promise((r) => setTimeout(r, 30)); // both read before either writes
        t.update(s.ref, { n: (s.get('n') as number) + 1 });
      });
    await Promise.all([bump(one.app), bump(two)]);
    expect((await getDoc(doc(getFirestore(one.app), ...path))).get('n')).toBe(2);
    expect(attempts).toBeGreaterThanOrEqual(3);
  });
});
