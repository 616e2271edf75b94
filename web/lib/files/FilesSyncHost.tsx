// Binds the card records of the signed-in account to its "fitems" scope.
import { useEffect } from 'react';
import { pageAccount } from '../account/service';
import { collection, doc, getFirestore, serverTimestamp, writeBatch } from '../cloud/documents';
import { hashOf } from '../store/recordKeys';
import { loadSynced, markSynced, openScope, parseDeletes, setSynced, deletesPatch } from '../sync/syncer';
import { purgeOldFileTrash } from './add';
import { allowedDeletes, applyCardDocs, applyFull, cardDocs } from './cardSync';
import { CARD_PREFIX } from './constants';
import { wasPurged } from './purged';
import { filesAccount, filesLoadFailed, filesLoaded, getFiles, setFiles, subscribeFiles } from './store';
import { getDocFromServer } from '../cloud/documents';

export const PUSH_DELAY = 1200;
const BATCH = 399;

export function FilesSyncHost({ uid }: { uid: string }) {
  useEffect(() => {
    const db = getFirestore(pageAccount().app);
    const path = `users/${uid}/fitems`;
    const items = collection(db, 'users', uid, 'fitems');
    const deletes = doc(db, 'users', uid, 'meta', 'fdeletes');
    let stopped = false;
    let ready = false;
    let timer: ReturnType<typeof setTimeout> | null = null;
    let pushing = false;
    const mine = () => filesAccount() === uid && filesLoaded();

    const push = async () => {
      if (stopped || pushing || !ready || !mine() || filesLoadFailed()) return;
      pushing = true;
      try {
        const synced = (await loadSynced(path)) ?? new Map<string, string>();
        const docs = cardDocs(getFiles());
        const writes = [...docs].filter(([k, j]) => synced.get(k) !== hashOf(j));
        const gone = [...synced.keys()].filter((k) => k.startsWith(CARD_PREFIX) && !docs.has(k));
        const dels = allowedDeletes(gone, synced.size, wasPurged);
        const ops: [string, string | null][] = [...writes, ...dels.map((k) => [k, null] as [string, null])];
        for (let i = 0; i < ops.length; i += BATCH) {
          const chunk = ops.slice(i, i + BATCH);
          const b = writeBatch(db);
          const removed: string[] = [];
          for (const [k, j] of chunk) {
            if (j === null) {
              b.delete(doc(items, k));
              removed.push(k);
            } else b.set(doc(items, k), { j, at: serverTimestamp(), by: uid });
          }
          if (removed.length) b.set(deletes, deletesPatch(removed), { merge: true });
          await b.commit();
          markSynced(path, chunk.filter(([, j]) => j !== null) as [string, string][], removed);
        }
      } catch {
        // The next change tries again.
      } finally {
        pushing = false;
      }
    };
    const schedule = () => {
      if (timer) clearTimeout(timer);
      timer = setTimeout(() => void push(), PUSH_DELAY);
    };

    const stopScope = openScope(
      path,
      items,
      deletes,
      {
        isPaused: () => !mine(),
        onFull: (remote, synced) => {
          void (async () => {
            let marks = new Set<string>();
            if (!synced) {
              try {
                marks = new Set(parseDeletes((await getDocFromServer(deletes)).data()).keys());
              } catch {
                // Without marks nothing local is removed.
              }
            }
            if (stopped) return;
            setFiles((s) => applyFull(s, remote, synced, marks));
            setSynced(path, remote.filter(([k]) => k.startsWith(CARD_PREFIX)));
            ready = true;
            void purgeOldFileTrash();
            schedule();
          })();
        },
        onDelta: ({ changed, gone, synced }) => {
          if (filesLoadFailed()) return false;
          const local = cardDocs(getFiles());
          const keys = [...synced.keys()].filter((k) => k.startsWith(CARD_PREFIX));
          const missing = keys.filter((k) => !local.has(k)).length;
          if (missing > Math.max(20, keys.length * 0.1)) return false;
          // Cards the cloud holds just as this device last synced them and still holds just so are left alone.
          const fresh = changed.filter((r) => synced.get(r.key) !== hashOf(r.j) || local.get(r.key) !== r.j);
          setFiles((s) => applyCardDocs(s, [...fresh.map((r) => [r.key, r.j] as [string, string]), ...gone.map((k) => [k, null] as [string, null])]));
          markSynced(path, fresh.map((r) => [r.key, r.j] as [string, string]), gone);
          ready = true;
          schedule();
          return true;
        },
        onChanges: (changes) => {
          const docs = changes.map((c) => [c.key, c.type === 'removed' ? null : (c.j ?? null)] as [string, string | null]);
          setFiles((s) => applyCardDocs(s, docs));
          markSynced(path, docs.filter(([, j]) => j !== null) as [string, string][], docs.filter(([, j]) => j === null).map(([k]) => k));
        },
        onDeleted: (keys) => {
          setFiles((s) => applyCardDocs(s, keys.map((k) => [k, null] as [string, null])));
          markSynced(path, [], keys);
        },
        onError: () => undefined,
      },
      false,
    );
    const unsub = subscribeFiles(() => schedule());
    return () => {
      stopped = true;
      if (timer) clearTimeout(timer);
      unsub();
      stopScope();
    };
  }, [uid]);
  return null;
}
