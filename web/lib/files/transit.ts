// Sending one document to another user by e-mail address: the bytes go once
// through the sender's own cloud storage path, the back end records the offer,
// the receiver accepts it, downloads and checks the bytes and gets a card.
import { pageAccount } from '../account/service';
import { getAuth } from '../cloud/auth';
import {
  collection, deleteDoc, deleteField, doc, getDocs, getFirestore, limit, onSnapshot, query, runTransaction, serverTimestamp, setDoc, where,
} from '../cloud/documents';

// eslint-disable-next-line @typescript-eslint/no-explicit-any
type DocumentData = Record<string, any>;
import { getFunctions, httpsCallable } from '../cloud/functions';
import { deleteObject, getBytes, getMetadata, getStorage, ref, uploadBytesResumable } from '../cloud/storage';
import { readLocal, writeLocal } from './bytes';
import { addSent, adoptBlob, receiveShared } from './changes';
import { BLOB_PREFIX, SHARE_ONE_MAX_BYTES } from './constants';
import { ensureLocal } from './ensure';
import { personalPath, sha256Hex, sharedCardId } from './identity';
import { isPdfBytes } from './pdf';
import { cardTitle } from './queries';
import { filesAccount, setFiles } from './store';
import type { FileCard } from './types';

export const TRANSIT_HOURS = 72;
export const UPLOAD_MS = 120_000;
export const STEP_MS = 15_000;
export const CALL_MS = 30_000;
export const DOWNLOAD_MS = 60_000;
export const CLEANUP_EVERY_MS = 1_800_000;
export const transitKey = (uid: string) => 'tallora.files.transit17:' + uid;

export type SendResult = 'ok' | 'guest' | 'self' | 'badEmail' | 'size' | 'missing' | 'upload' | 'limit' | 'already' | 'error';
export interface Offer {
  id: string;
  from: string;
  fromName: string;
  hash: string;
  kind: string;
  size: number;
  name: string;
  title: string;
  at: string;
}

const EMAIL = /^[^\s@]+@[^\s@]+\.[^\s@]+$/;
export const canShareOne = (size: number) => size > 0 && size <= SHARE_ONE_MAX_BYTES;

/** A sender name fit for an offer: at most 60 characters, never an "@". */
export function safeFromName(text: string): string {
  return Array.from((text ?? '').replace(/@/g, '').trim()).slice(0, 60).join('');
}

export function withTimeout<T>(p: Promise<T>, ms = STEP_MS): Promise<T> {
  return new Promise((resolve, reject) => {
    const t = setTimeout(() => reject(Object.assign(new Error('timeout'), { code: 'timeout' })), ms);
    p.then(
      (v) => {
        clearTimeout(t);
        resolve(v);
      },
      (e) => {
        clearTimeout(t);
        reject(e);
      },
    );
  });
}

const app = () => pageAccount().app;
const db = () => getFirestore(app());
const me = () => getAuth(app()).currentUser;

function readTransits(uid: string): { hash: string; at: string }[] {
  try {
    const v = JSON.parse(localStorage.getItem(transitKey(uid)) ?? '[]') as unknown;
    return Array.isArray(v) ? (v as { hash: string; at: string }[]) : [];
  } catch {
    return [];
  }
}
function writeTransits(uid: string, list: { hash: string; at: string }[]) {
  try {
    localStorage.setItem(transitKey(uid), JSON.stringify(list));
  } catch {
    // A lost list only leaves an upload for the server's own expiry.
  }
}

const sending = new Set<string>();

async function remoteSize(path: string): Promise<number | null> {
  try {
    return (await getMetadata(ref(getStorage(app()), path))).size;
  } catch {
    return null;
  }
}

/** Sends the card's document to an address. */
export async function sendToAddress(card: FileCard, address: string, myName: string): Promise<SendResult> {
  const user = me();
  if (!user || user.isAnonymous) return 'guest';
  const file = card.files?.[0];
  if (!file || file.kind !== 'pdf') return 'error';
  const email = address.trim().toLowerCase();
  if (!EMAIL.test(email)) return 'badEmail';
  if (user.email && email === user.email.toLowerCase()) return 'self';
  if (!canShareOne(file.size)) return 'size';
  const uid = user.uid;
  try {
    if (!(await ensureLocal(card))) return 'missing';
  } catch {
    return 'missing';
  }
  sending.add(file.hash);
  writeTransits(uid, [...readTransits(uid).filter((t) => t.hash !== file.hash), { hash: file.hash, at: new Date().toISOString() }]);
  try {
    const path = personalPath(uid, file.hash, file.kind);
    if ((await withTimeout(remoteSize(path))) !== file.size) {
      const bytes = await readLocal(file.hash, file.kind);
      if (!bytes) return 'missing';
      await withTimeout(uploadBytesResumable(ref(getStorage(app()), path), bytes, { contentType: 'application/pdf' }) as unknown as Promise<unknown>, UPLOAD_MS);
    }
    const blob = { hash: file.hash, kind: file.kind, size: file.size, path, by: uid, at: new Date().toISOString(), up: true, transit: true };
    await withTimeout(setDoc(doc(db(), 'users', uid, 'fitems', BLOB_PREFIX + file.hash), { j: JSON.stringify(blob), at: serverTimestamp(), by: uid }));
    const call = httpsCallable<object, { ok?: boolean; error?: string }>(getFunctions(app()), 'shareFile', { timeout: CALL_MS });
    const res = (
      await call({
        hash: file.hash,
        kind: file.kind,
        email,
        name: Array.from(file.name).slice(0, 300).join(''),
        title: Array.from(cardTitle(card)).slice(0, 200).join(''),
        fromName: safeFromName(myName),
      })
    ).data;
    if (res?.ok) {
      setFiles((s) => addSent(s, card.id, { at: new Date().toISOString(), name: email }));
      return 'ok';
    }
    const code = res?.error;
    return code && ['guest', 'self', 'badEmail', 'upload', 'limit', 'already'].includes(code) ? (code as SendResult) : 'error';
  } catch {
    return 'upload';
  } finally {
    sending.delete(file.hash);
    void cleanupTransits();
  }
}

function offerOf(id: string, d: DocumentData): Offer | null {
  const at = d.createdAt && typeof d.createdAt.toMillis === 'function' ? new Date(d.createdAt.toMillis()).toISOString() : null;
  if (!at || typeof d.hash !== 'string' || !/^[0-9a-f]{64}$/.test(d.hash) || d.kind !== 'pdf') return null;
  return { id, from: String(d.from ?? ''), fromName: String(d.fromName ?? ''), hash: d.hash, kind: 'pdf', size: Number(d.size) || 0, name: String(d.name ?? ''), title: String(d.title ?? ''), at };
}

function expired(d: DocumentData, now: number): boolean {
  const e = d.expiresAt;
  return !!e && typeof e.toMillis === 'function' && e.toMillis() <= now;
}

/** Listens to the offers addressed to the signed-in user; returns the stop. */
export function listenIncoming(onOffers: (offers: Offer[]) => void): () => void {
  const user = me();
  if (!user || user.isAnonymous || !user.email || !user.emailVerified) return () => {};
  const q = query(collection(db(), 'fshares'), where('email', '==', user.email.toLowerCase()), where('got', '==', null), limit(50));
  return onSnapshot(
    q,
    (snap) => {
      const now = Date.now();
      const list = snap.docs.filter((d) => !expired((d.data() as DocumentData), now)).map((d) => offerOf(d.id, (d.data() as DocumentData))).filter((o): o is Offer => !!o);
      onOffers(list.sort((a, b) => b.at.localeCompare(a.at)));
    },
    () => onOffers([]),
  );
}

/** Accepts an offer: claims it, downloads and checks the bytes, adds the card. */
export async function acceptShare(offer: Offer): Promise<'ok' | 'error' | 'notPdf' | 'bad'> {
  const user = me();
  if (!user) return 'error';
  const r = doc(db(), 'fshares', offer.id);
  try {
    await withTimeout(
      runTransaction(db(), async (tx) => {
        const s = await tx.get(r);
        if (!s.exists() || s.data()?.got != null) throw new Error('taken');
        tx.update(r, { to: user.uid, got: serverTimestamp(), expiresAt: deleteField() });
      }),
    );
  } catch {
    return 'error';
  }
  let bytes: Uint8Array;
  try {
    bytes = new Uint8Array(await withTimeout(getBytes(ref(getStorage(app()), personalPath(offer.from, offer.hash, offer.kind))), DOWNLOAD_MS));
  } catch {
    return 'error';
  }
  if (!isPdfBytes(bytes)) {
    void deleteDoc(r).catch(() => undefined);
    return 'notPdf';
  }
  if ((await sha256Hex(bytes)) !== offer.hash) {
    void deleteDoc(r).catch(() => undefined);
    return 'bad';
  }
  await writeLocal(offer.hash, offer.kind, bytes);
  const id = await sharedCardId(offer.id);
  const shared = { cardId: id, shareId: offer.id, hash: offer.hash, kind: offer.kind, size: bytes.length, name: offer.name || 'file.pdf', title: offer.title, fromName: offer.fromName, from: offer.from, at: offer.at, own: user.uid };
  setFiles((s) => adoptBlob(receiveShared(s, shared), user.uid, offer.hash));
  // The bytes are here: the offer is done and its upload may go.
  void withTimeout(deleteDoc(r)).then(
    () => setFiles((s) => (s.cards[id] ? { ...s, cards: { ...s.cards, [id]: { ...s.cards[id], shareClosed: true } } } : s)),
    () => undefined,
  );
  return 'ok';
}

/** Turns an offer down (it is deleted). */
export async function declineShare(offer: Offer): Promise<boolean> {
  try {
    await withTimeout(deleteDoc(doc(db(), 'fshares', offer.id)));
    return true;
  } catch {
    return false;
  }
}

/** My offers of one document. */
export async function mySharesOf(hash: string): Promise<{ id: string; email: string; accepted: boolean; expiresAt: number | null }[]> {
  const user = me();
  if (!user) return [];
  const snap = await withTimeout(getDocs(query(collection(db(), 'fshares'), where('from', '==', user.uid), where('hash', '==', hash), limit(50))));
  return snap.docs.map((d) => {
    const x = d.data() as DocumentData;
    return { id: d.id, email: String(x.email ?? ''), accepted: x.got != null, expiresAt: x.expiresAt?.toMillis?.() ?? null };
  });
}

/** Done: old enough with no live unaccepted offer, or (younger) with no offer left. */
export function transitDone(at: string, shares: { accepted: boolean; expiresAt: number | null }[], now: number): boolean {
  const t = Date.parse(at);
  const old = Number.isNaN(t) || now - t >= TRANSIT_HOURS * 3_600_000;
  if (old) return !shares.some((s) => !s.accepted && s.expiresAt !== null && s.expiresAt > now);
  return shares.length === 0;
}

let cleaning: Promise<void> | null = null;

/** Removes uploads, offers and transit records of sends that are over. */
export function cleanupTransits(): Promise<void> {
  if (cleaning) return cleaning;
  cleaning = (async () => {
    const user = me();
    if (!user || user.isAnonymous) return;
    const uid = user.uid;
    for (const entry of readTransits(uid)) {
      if (sending.has(entry.hash)) continue;
      try {
        const shares = await mySharesOf(entry.hash);
        if (!transitDone(entry.at, shares, Date.now())) continue;
        for (const s of shares) await withTimeout(deleteDoc(doc(db(), 'fshares', s.id)));
        try {
          await withTimeout(deleteObject(ref(getStorage(app()), personalPath(uid, entry.hash, 'pdf'))));
        } catch (e) {
          if ((e as { code?: string }).code !== 'storage/object-not-found') throw e;
        }
        await withTimeout(deleteDoc(doc(db(), 'users', uid, 'fitems', BLOB_PREFIX + entry.hash)));
        writeTransits(uid, readTransits(uid).filter((t) => t.hash !== entry.hash));
      } catch {
        // Tried again at the next cleanup.
      }
    }
  })().finally(() => {
    cleaning = null;
  });
  return cleaning;
}

/** The uid the files are bound to matches the signed-in member. */
export const memberMatches = () => !!me() && me()!.uid === filesAccount();
