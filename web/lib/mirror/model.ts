// What the mirror compares with the folder: the organizer's hierarchy as a
// tree of nodes, the documents placed at those nodes, and which documents
// are trashed or known at all.
import type { FileCard, FilesState } from '../files/types';
import { TITLE_MAX } from '../files/constants';
import { cardTitle } from '../files/queries';
import * as N from '../store/names';
import { plugins } from '../store/plugins';
import type { AppState, Cabinet, Category, Core, Group, SmartCard } from '../store/types';
import { translate } from '../i18n';
import { INSTANT_FILES_NAME, INSTANT_FOLDERS_NAME, TRASH_NAMES } from './names';

export type NodeKind = 'trash' | 'insf' | 'instant' | 'core' | 'cabinet' | 'group' | 'list' | 'card';

export interface MirrorNode {
  id: string;
  kind: NodeKind;
  parent: string | null;
  name: string;
  order: number;
  fixed: boolean;
  aliases?: string[];
}

export interface MirrorFile {
  hash: string;
  kind: string;
  card: string;
  node: string;
  name: string;
  size: number;
  /** The bytes are on this device. */
  local: boolean;
  cloudPath?: string;
  cloudState?: string;
}

export interface MirrorCopy {
  card: string;
  hash: string;
  node: string;
  createdAt: string;
  busy: boolean;
}

export interface MirrorModel {
  nodes: Map<string, MirrorNode>;
  /** One per file identity, in card-id order. */
  files: MirrorFile[];
  /** Hashes held only by trashed cards. */
  trashed: Set<string>;
  /** Every hash of any card. */
  known: Set<string>;
  copies: MirrorCopy[];
}

export const TRASH_NODE = '@trash';
export const INSF_NODE = '@insf';
export const INSTANT_NODE = '@instant';

/** Display names of the hierarchy's records in one language. */
export interface MirrorNamer {
  core(c: Core): string;
  cabinet(c: Cabinet): string;
  group(g: Group): string;
  list(l: Category): string;
  card(f: SmartCard): string;
}

/** The organizer's own display names, in `lang`. */
export function namerFor(state: AppState, lang: string): MirrorNamer {
  const ctx: N.NameContext = { state, t: (k, p) => translate(lang, k, p), acctName: plugins.acctName };
  return {
    core: (c) => plugins.acctName?.('core', c) || c.name,
    cabinet: (c) => N.cabinetTitle(c, ctx),
    group: (g) => N.groupTitle(g, ctx),
    list: (l) => N.listTitle(l, ctx),
    card: (f) => N.folderName(f, ctx),
  };
}

const acctNamed = (kind: 'core' | 'cabinet' | 'group' | 'list' | 'card', rec: object): boolean => !!plugins.acctName?.(kind, rec);

/** The node a card's place maps to. */
export function nodeOfPlace(card: FileCard, state: AppState): string {
  const p = card.place;
  if (p?.folder && (state.folders ?? []).some((f) => f.id === p.folder)) return 'card:' + p.folder;
  if (p?.list && (state.categories ?? []).some((c) => c.id === p.list && !c.hidden)) return 'list:' + p.list;
  return INSF_NODE;
}

export function cardCloud(card: FileCard): { state?: string; path?: string } {
  const c = (card as FileCard & { cloud?: { state?: string; path?: string } }).cloud;
  return c && typeof c === 'object' ? c : {};
}

const timeOf = (iso: string | undefined): number => {
  const t = iso ? Date.parse(iso) : NaN;
  return Number.isNaN(t) ? Infinity : t;
};

export function buildModel(state: AppState, files: FilesState, lang: string, local: ReadonlySet<string>, namer: MirrorNamer = namerFor(state, lang)): MirrorModel {
  const nodes = new Map<string, MirrorNode>();
  const add = (n: MirrorNode) => nodes.set(n.id, n);
  add({ id: TRASH_NODE, kind: 'trash', parent: null, name: TRASH_NAMES[lang] ?? TRASH_NAMES.en, order: -3, fixed: true, aliases: Object.values(TRASH_NAMES) });
  add({ id: INSF_NODE, kind: 'insf', parent: null, name: INSTANT_FILES_NAME, order: -2, fixed: true });
  add({ id: INSTANT_NODE, kind: 'instant', parent: null, name: INSTANT_FOLDERS_NAME, order: -1, fixed: true });

  const cores = state.cores ?? [];
  const coreOf = (field: 'cabinetIds' | 'groupIds' | 'listIds', id: string) => cores.find((c) => (c[field] ?? []).includes(id));
  for (const c of cores) add({ id: 'core:' + c.id, kind: 'core', parent: null, name: namer.core(c), order: c.order ?? 0, fixed: acctNamed('core', c) });
  for (const k of state.cabinets ?? []) {
    const core = coreOf('cabinetIds', k.id);
    add({ id: 'cab:' + k.id, kind: 'cabinet', parent: core ? 'core:' + core.id : null, name: namer.cabinet(k), order: k.order ?? 0, fixed: !!k.builtinKey || acctNamed('cabinet', k) });
  }
  for (const g of state.groups ?? []) {
    const cab = (state.cabinets ?? []).find((k) => (k.groupIds ?? []).includes(g.id));
    const core = coreOf('groupIds', g.id);
    const parent = cab ? 'cab:' + cab.id : core ? 'core:' + core.id : null;
    add({ id: 'grp:' + g.id, kind: 'group', parent, name: namer.group(g), order: g.order ?? 0, fixed: acctNamed('group', g) });
  }
  for (const l of state.categories ?? []) {
    if (l.hidden) continue;
    const g = (state.groups ?? []).find((x) => (x.listIds ?? []).includes(l.id));
    const core = coreOf('listIds', l.id);
    const parent = g ? 'grp:' + g.id : core ? 'core:' + core.id : INSTANT_NODE;
    add({ id: 'list:' + l.id, kind: 'list', parent, name: namer.list(l), order: l.order ?? 0, fixed: !!l.acctKey && acctNamed('list', l) });
  }

  const cards = Object.values(files.cards).sort((a, b) => (a.id < b.id ? -1 : a.id > b.id ? 1 : 0));
  const known = new Set<string>();
  const liveHash = new Set<string>();
  const oldest = new Map<string, FileCard>();
  const copies: MirrorCopy[] = [];
  const smart = new Map((state.folders ?? []).map((f) => [f.id, f]));
  for (const c of cards) {
    const f = c.files?.[0];
    if (!f) continue;
    known.add(f.hash);
    if (c.deletedAt) continue;
    liveHash.add(f.hash);
    const node = nodeOfPlace(c, state);
    if (node.startsWith('card:') && !nodes.has(node)) {
      const sc = smart.get(node.slice(5))!;
      const parent = 'list:' + sc.categoryId;
      add({ id: node, kind: 'card', parent: nodes.has(parent) ? parent : INSTANT_NODE, name: namer.card(sc), order: sc.order ?? 0, fixed: !!sc.acctKind });
    }
    copies.push({ card: c.id, hash: f.hash, node, createdAt: c.createdAt ?? '', busy: (c.notes ?? []).some((n) => !n.deletedAt) || (c.sentTo?.length ?? 0) > 0 });
    const was = oldest.get(f.hash);
    if (!was || timeOf(c.createdAt) < timeOf(was.createdAt)) oldest.set(f.hash, c);
  }
  const out: MirrorFile[] = [];
  for (const c of [...oldest.values()].sort((a, b) => (a.id < b.id ? -1 : 1))) {
    const f = c.files[0];
    const cl = cardCloud(c);
    const m: MirrorFile = {
      hash: f.hash,
      kind: f.kind,
      card: c.id,
      node: nodeOfPlace(c, state),
      name: [...cardTitle(c)].slice(0, TITLE_MAX).join(''),
      size: f.size,
      local: local.has(f.hash),
    };
    if (cl.path) m.cloudPath = cl.path;
    if (cl.state) m.cloudState = cl.state;
    out.push(m);
  }
  const trashed = new Set([...known].filter((h) => !liveHash.has(h)));
  return { nodes, files: out, trashed, known, copies };
}
