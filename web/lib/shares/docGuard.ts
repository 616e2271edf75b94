// Keeps other members' documents from overwriting records that are mine
// alone, and my own lists placed into someone else's shared folder mine.
import { INBOX_ID } from '../store/initial';
import type { AppState, ShareRecord } from '../store/types';
import { docId, isBadShareDoc, listShareId, localItem, scopeMap } from '../sync/docs';
import { shareById } from './records';

export interface IncomingDoc {
  key: string;
  json: string;
  by?: string;
}

type Rec = Record<string, unknown>;
const isObj = (v: unknown): v is Rec => typeof v === 'object' && v !== null && !Array.isArray(v);
const txt = (v: unknown): string | undefined => (typeof v === 'string' && v !== '' ? v : undefined);

/** The list a record points into. */
function listOf(state: AppState, kind: string, r: Rec): string | undefined {
  if (kind === 'tasks' || kind === 'folders' || kind === 'contactGroups') return txt(r.categoryId);
  if (kind === 'entries') return txt(r.listId);
  if (kind === 'journal') {
    const ev = txt(r.evShare);
    if (ev) return ev;
    const card = txt(r.folderId) ? (state.folders ?? []).find((c) => c.id === r.folderId) : undefined;
    return card ? txt(card.categoryId) : undefined;
  }
  return undefined;
}

/** A record this device holds for me only: the user scope knows it and no share carries it. */
function mineAlone(state: AppState, key: string, known: (key: string) => boolean): boolean {
  if (!known(key)) return false;
  const found = localItem(state, key);
  if (!found) return false;
  const { kind, item } = found;
  if (txt(item.shareCat) || txt(item.evShare)) return false;
  if (scopeMap(state)(kind, item) !== undefined) return false;
  if (kind === 'categories' || kind === 'groups' || kind === 'cores') return true;
  if (kind === 'suppliers') return state.tasks.some((t) => t.supplierId === item.id);
  const list = listOf(state, kind, item);
  return !!list && state.categories.some((c) => c.id === list);
}

/** Which incoming documents of a share wait (held) and which are thrown away (dropped). */
export function guardShareDocs(state: AppState, shareId: string, docs: IncomingDoc[], known: (key: string) => boolean, myUid: string): { held: Set<string>; dropped: Set<string> } {
  const held = new Set<string>();
  const dropped = new Set<string>();
  const share = shareById(state, shareId);
  for (const d of docs) {
    let rec: unknown;
    try {
      rec = JSON.parse(d.json);
    } catch {
      rec = undefined;
    }
    if (!isObj(rec) || isBadShareDoc(state, d.key, rec)) {
      dropped.add(d.key);
      continue;
    }
    if (!share || share.role === 'owner' || d.by === myUid) continue;
    if (mineAlone(state, d.key, known)) {
      held.add(d.key);
      continue;
    }
    const kind = d.key.slice(0, d.key.indexOf('~'));
    const list = listOf(state, kind, rec);
    if (list && list !== share.rootId && mineAlone(state, 'categories~' + list, known)) held.add(d.key);
  }
  return { held, dropped };
}

/** My own lists that someone else's shared folder now lists stay mine: the folder goes into their notVia. */
export function keepOwnLists(old: AppState, next: AppState, shareId: string, known: (key: string) => boolean): AppState {
  const share = shareById(next, shareId);
  if (!share || share.role === 'owner') return next;
  let categories = next.categories;
  for (const g of next.groups) {
    if (g.shareId !== shareId) continue;
    for (const id of g.listIds) {
      if (id === INBOX_ID) continue;
      const before = old.categories.find((c) => c.id === id);
      if (!before || before.isInbox) continue;
      const now = categories.find((c) => c.id === id);
      const notVia = Array.isArray(now?.notVia) ? (now!.notVia as string[]) : [];
      if (!now || notVia.includes(g.id)) continue;
      const was = shareById(old, listShareId(old, id));
      const keep = was ? was.role === 'owner' && was.id !== shareId : known('categories~' + id);
      if (!keep) continue;
      categories = categories.map((c) => (c.id === id ? { ...c, notVia: [...notVia, g.id] } : c));
    }
  }
  return categories === next.categories ? next : { ...next, categories };
}

/**
 * A share whose records this device lacks while the cloud says they were
 * synced here: a delta would not bring them back, so the share loads in full.
 */
export function shareNotHere(share: ShareRecord | undefined, local: ReadonlyMap<string, string> | undefined, synced: ReadonlyMap<string, string>, gone: readonly string[]): boolean {
  const goneSet = new Set(gone);
  if ([...synced.keys()].every((k) => goneSet.has(k))) return false;
  if (!share || !local || local.size === 0) return true;
  if (share.kind === 'cabinet') return false;
  const kind = share.core ? 'cores' : share.kind === 'group' ? 'groups' : 'categories';
  const key = docId(kind, share.rootId);
  return synced.has(key) && !goneSet.has(key) && !local.has(key);
}
