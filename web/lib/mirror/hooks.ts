// What the pass may change in the organizer and the files: the hooks, built
// over a "world" so the page's stores and a test's records serve alike.
import { duplicateCard, moveCardTo, renameCard, addCard, ownBlob } from '../files/changes';
import { MAX_FILE_BYTES_17 } from '../files/constants';
import { newFileId, sha256Hex } from '../files/identity';
import { isPdfBytes } from '../files/pdf';
import type { FileCard, FilePlace, FilesState } from '../files/types';
import type { AppState, Category } from '../store/types';
import { INSF_NODE, INSTANT_NODE } from './model';
import { PRODUCT } from './names';
import type { ImportAnswer, PassHooks } from './pass';

export interface MirrorWorld {
  uid: string;
  getApp(): AppState;
  updateApp(fn: (s: AppState) => AppState): void;
  getFiles(): FilesState;
  setFiles(fn: (s: FilesState) => FilesState): void;
  writeLocal(hash: string, kind: string, bytes: Uint8Array): Promise<boolean>;
  newId(): string;
  now(): number;
  provider?: string;
  /** The files module's own adding of a named file (its checks included), when there is one. */
  addNamed?(name: string, bytes: Uint8Array, place: FilePlace | null): Promise<{ ok: true; card: { id: string } } | { ok: false; error: string }>;
}

export interface CardCloud {
  state: string;
  path?: string;
  at: string;
  provider?: string;
  goneAt?: string;
}

type WithCloud = FileCard & { cloud?: CardCloud };

const LIST_NAME_MAX = 60;
const NODE_NAME_MAX = 80;
const cut = (s: string, n: number) => [...s].slice(0, n).join('');
const tidy = (s: string, n: number) => cut(s.replace(/\s+/g, ' ').trim(), n).trim();

/** The place a node stands for; none for nodes that hold no documents. */
export function placeOfNode(app: AppState, node: string): FilePlace | null | undefined {
  if (node.startsWith('card:')) {
    const f = (app.folders ?? []).find((x) => x.id === node.slice(5));
    return f ? { list: f.categoryId, folder: f.id } : undefined;
  }
  if (node.startsWith('list:')) return (app.categories ?? []).some((c) => c.id === node.slice(5)) ? { list: node.slice(5) } : undefined;
  if (node === INSF_NODE) return null;
  return undefined;
}

export function setCardCloud(files: FilesState, card: string, cloud: CardCloud | null): FilesState {
  const c = files.cards[card] as WithCloud | undefined;
  if (!c) return files;
  const was = c.cloud;
  if (cloud && was && was.state === cloud.state && was.path === cloud.path && was.provider === cloud.provider) return files;
  if (!cloud && !was) return files;
  const next: WithCloud = { ...c };
  if (cloud) next.cloud = cloud;
  else delete next.cloud;
  return { ...files, cards: { ...files.cards, [card]: next } };
}

export function makeHooks(w: MirrorWorld): PassHooks {
  const iso = () => new Date(w.now()).toISOString();
  const cloud = (state: string, path?: string): CardCloud => {
    const c: CardCloud = { state, at: iso() };
    if (path) c.path = path;
    if (w.provider) c.provider = w.provider;
    return c;
  };
  return {
    readOnly: false,
    maxBytes: MAX_FILE_BYTES_17,
    hash: (bytes) => sha256Hex(bytes),

    async importFile(path, bytes, node): Promise<ImportAnswer> {
      const name = path.slice(path.lastIndexOf('/') + 1);
      if (w.addNamed) {
        const r = await w.addNamed(name, bytes, placeOfNode(w.getApp(), node) ?? null);
        // Too large now may fit later; anything else the files module refused stays out.
        if (!r.ok) return r.error === 'size' ? 'later' : 'refused';
        w.setFiles((s) => setCardCloud(s, r.card.id, cloud('up', path)));
        return { card: r.card.id };
      }
      if (bytes.length > MAX_FILE_BYTES_17) return 'refused';
      if (!isPdfBytes(bytes)) return 'refused';
      const hash = await sha256Hex(bytes);
      // Bytes first: a card never names a document this device cannot show. A
      // refused database write still keeps them in memory for this run, and
      // the file stays in the folder to be read again.
      await w.writeLocal(hash, 'pdf', bytes);
      const id = newFileId(w.now());
      const card: WithCloud = { id, files: [{ hash, kind: 'pdf', size: bytes.length, name }], source: 'add', createdAt: iso(), createdBy: w.uid, cloud: cloud('up', path) };
      const place = placeOfNode(w.getApp(), node);
      if (place) card.place = place;
      w.setFiles((s) => addCard(s, card, ownBlob(w.uid, hash, 'pdf', bytes.length, w.now())));
      return { card: id };
    },

    async placeCopy(cardId, node, path) {
      const place = placeOfNode(w.getApp(), node);
      if (place === undefined || !w.getFiles().cards[cardId]) return null;
      const id = newFileId(w.now());
      w.setFiles((s) => setCardCloud(duplicateCard(s, cardId, place, id, false, w.now()), id, cloud('up', path)));
      return w.getFiles().cards[id] ? id : null;
    },

    async createList(name, parent) {
      const id = w.newId();
      const nm = tidy(name, LIST_NAME_MAX) || PRODUCT;
      w.updateApp((s) => {
        const lowest = Math.min(0, ...(s.categories ?? []).map((c) => c.order ?? 0));
        const list: Category = { id, name: nm, icon: 'document-text-outline', onHome: false, order: lowest - 1, usedAt: iso() };
        let out: AppState = { ...s, categories: [...(s.categories ?? []), list] };
        if (parent?.startsWith('grp:')) {
          const gid = parent.slice(4);
          out = { ...out, groups: (out.groups ?? []).map((g) => (g.id === gid ? { ...g, listIds: [...(g.listIds ?? []), id] } : g)) };
        } else if (parent?.startsWith('core:')) {
          const cid = parent.slice(5);
          out = { ...out, cores: (out.cores ?? []).map((c) => (c.id === cid ? { ...c, listIds: [...(c.listIds ?? []), id] } : c)) };
        }
        return out;
      });
      return (w.getApp().categories ?? []).some((c) => c.id === id) ? 'list:' + id : null;
    },

    renameNode(node, name) {
      const nm = tidy(name, NODE_NAME_MAX);
      if (!nm || node.startsWith('@') || node === INSTANT_NODE) return;
      const [kind, id] = [node.slice(0, node.indexOf(':')), node.slice(node.indexOf(':') + 1)];
      w.updateApp((s) => {
        if (kind === 'list') {
          return { ...s, categories: s.categories.map((c) => (c.id === id ? (({ suffix: _x, ...rest }) => ({ ...rest, name: nm }) as Category)(c) : c)) };
        }
        if (kind === 'grp') {
          return {
            ...s,
            groups: s.groups.map((g) => {
              if (g.id !== id) return g;
              if (g.builtinKey === 'mine') return { ...g, suffix: nm };
              if (g.builtinKey) return { ...g, ownName: nm };
              return { ...g, name: nm };
            }),
          };
        }
        if (kind === 'cab') return { ...s, cabinets: s.cabinets.map((k) => (k.id === id ? { ...k, name: nm } : k)) };
        if (kind === 'core') return { ...s, cores: (s.cores ?? []).map((c) => (c.id === id ? { ...c, name: nm } : c)) };
        if (kind === 'card') return { ...s, folders: s.folders.map((f) => (f.id === id ? { ...f, ownName: nm, ...(f.followClient !== undefined ? { followClient: false } : {}) } : f)) };
        return s;
      });
    },

    placeFile(cardId, node) {
      const place = placeOfNode(w.getApp(), node);
      if (place === undefined) return;
      w.setFiles((s) => moveCardTo(s, cardId, place));
    },

    renameFile(cardId, name) {
      w.setFiles((s) => renameCard(s, cardId, name));
    },

    setCloud(cardId, state, path) {
      w.setFiles((s) => setCardCloud(s, cardId, cloud(state, path)));
    },

    async saveLocal(hash, bytes) {
      if ((await sha256Hex(bytes)) !== hash) return;
      await w.writeLocal(hash, 'pdf', bytes);
    },
  };
}
