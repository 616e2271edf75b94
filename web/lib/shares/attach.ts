// What happens to local records when shares arrive or go away: which incoming
// shares are refused, the roots that carry a share's id, drawers built from a
// drawer share's metadata, and the records a share takes with it when it goes.
import { INBOX_ID } from '../store/initial';
import type { AppState, Cabinet, ShareRecord } from '../store/types';
import { listShareId, removeShareDoc, scopeMap, SHARE_KINDS, toDocs } from '../sync/docs';
import { cabOf } from './nested';
import { shareById } from './records';

type Rec = Record<string, unknown> & { id: string };

const isInbox = (state: AppState, id: string) => id === INBOX_ID || !!state.categories.find((c) => c.id === id)?.isInbox;
const mine = (s: ShareRecord | undefined) => !!s && s.role === 'owner';
const same = (a: unknown, b: unknown) => JSON.stringify(a) === JSON.stringify(b);
const isCore = (s: ShareRecord) => !!s.core;

/** Ids of incoming shares to refuse: the inbox, or a root that would overwrite a record of mine. */
export function blockedShares(state: AppState, shares: ShareRecord[], blockedBefore: ReadonlySet<string> = new Set()): Set<string> {
  const out = new Set<string>();
  for (const s of shares) {
    if (!s) continue;
    if (s.kind === 'list' && !isCore(s) && isInbox(state, s.rootId)) { out.add(s.id); continue; }
    if (shareById(state, s.id)) continue;
    if (s.role === 'owner' && !s.got && !blockedBefore.has(s.id)) continue;
    if (isCore(s)) {
      if ((state.cores ?? []).some((c) => c.id === s.rootId)) out.add(s.id);
    } else if (s.kind === 'group') {
      const g = state.groups.find((x) => x.id === s.rootId);
      if (g && g.shareId !== s.id) {
        const own = shareById(state, g.shareId);
        if (!own || mine(own)) out.add(s.id);
      }
    } else if (s.kind === 'list') {
      const l = state.categories.find((x) => x.id === s.rootId);
      if (l && l.shareId !== s.id) {
        const own = shareById(state, listShareId(state, l.id));
        if (!own || mine(own)) out.add(s.id);
      }
    }
  }
  return out;
}

/** Drawers of drawer shares: mine get the share's id, others' are built from the metadata. */
export function applyCabinetShares(state: AppState, shares: ShareRecord[] = state.shares ?? []): AppState {
  let cabinets: Cabinet[] = state.cabinets ?? [];
  let changed = false;
  for (const s of shares) {
    if (!s || s.kind !== 'cabinet' || !s.rootId) continue;
    const i = cabinets.findIndex((c) => c.id === s.rootId);
    const local = i >= 0 ? cabinets[i] : undefined;
    if (mine(s)) {
      if (local && !local.shareId) {
        cabinets = cabinets.map((c, j) => (j === i ? { ...c, shareId: s.id } : c));
        changed = true;
      }
      continue;
    }
    const cab = cabOf(s);
    if (!cab) continue;
    // A drawer of my own with the same id stays mine.
    if (local && local.shareId !== s.id && !local.shareId) continue;
    const sameIds = local && local.groupIds.length === cab.groupIds.length && cab.groupIds.every((g) => local.groupIds.includes(g));
    const lowest = Math.min(0, ...cabinets.map((c) => (Number.isFinite(c.order) ? c.order : 0)));
    const built: Cabinet = {
      ...(local ?? {}),
      id: s.rootId,
      name: cab.name,
      groupIds: sameIds ? local!.groupIds : [...cab.groupIds],
      shareId: s.id,
      order: local ? local.order : lowest - 1,
    };
    if (local && same(local, built)) continue;
    cabinets = local ? cabinets.map((c, j) => (j === i ? built : c)) : [...cabinets, built];
    changed = true;
  }
  return changed ? { ...state, cabinets } : state;
}

function markRoots(state: AppState, shares: ShareRecord[]): AppState {
  const lists = new Map<string, string>();
  const groups = new Map<string, string>();
  for (const s of shares) {
    if (!s || !s.rootId || isCore(s)) continue;
    if (s.kind === 'list') lists.set(s.rootId, s.id);
    else if (s.kind === 'group') groups.set(s.rootId, s.id);
  }
  const mark = <T extends { id: string; shareId?: string }>(rows: T[], by: Map<string, string>): T[] => {
    let touched = false;
    const out = rows.map((r) => {
      const id = by.get(r.id);
      if (!id || r.shareId === id) return r;
      touched = true;
      return { ...r, shareId: id };
    });
    return touched ? out : rows;
  };
  const categories = mark(state.categories, lists);
  const gs = mark(state.groups, groups);
  return categories === state.categories && gs === state.groups ? state : { ...state, categories, groups: gs };
}

function rootCarries(state: AppState, s: ShareRecord): boolean {
  if (isCore(s) || s.kind === 'cabinet') return true;
  const rows: { id: string; shareId?: string }[] = s.kind === 'group' ? state.groups : state.categories;
  const r = rows.find((x) => x.id === s.rootId);
  return !r || r.shareId === s.id;
}

/** The state with this share list attached; shares that left are detached or dropped. */
export function setShares(state: AppState, incoming: ShareRecord[]): AppState {
  const refused = blockedShares(state, incoming);
  const shares = incoming.filter((s) => s && !refused.has(s.id));
  const before = state.shares ?? [];
  if (same(before, shares) && shares.every((s) => rootCarries(state, s))) return applyCabinetShares(state, shares);
  const listed = new Set(shares.map((s) => s.id));
  const sharedFolders = new Set(shares.filter((s) => s.kind === 'group' && !isCore(s)).map((s) => s.rootId));
  let out = state;
  for (const old of before) {
    if (!old || listed.has(old.id)) continue;
    const holder = old.kind === 'list' ? out.groups.find((g) => sharedFolders.has(g.id) && g.listIds.includes(old.rootId)) : undefined;
    if (holder) {
      out = detachShare(out, old.id);
      // The list now travels inside that folder.
      out = { ...out, groups: out.groups.map((g) => (g.id !== holder.id && g.listIds.includes(old.rootId) ? { ...g, listIds: g.listIds.filter((x) => x !== old.rootId) } : g)) };
    } else if (mine(old)) out = detachShare(out, old.id);
    else out = dropShare(out, old.id);
  }
  out = markRoots({ ...out, shares }, shares);
  return applyCabinetShares(out, shares);
}

const withoutField = <T extends Record<string, unknown>>(r: T, f: string): T => {
  if (!(f in r)) return r;
  const { [f]: _gone, ...rest } = r;
  return rest as T;
};

/** Someone else's share leaves the device with every record it holds. */
export function dropShare(state: AppState, shareId: string): AppState {
  const keys = [...(toDocs(state).shares.get(shareId)?.keys() ?? [])];
  const lists = new Set(keys.filter((k) => k.startsWith('categories~')).map((k) => k.slice('categories~'.length)));
  let s = state;
  for (const k of keys) s = removeShareDoc(s, shareId, k, false);
  return {
    ...s,
    shares: (s.shares ?? []).filter((x) => x.id !== shareId),
    cabinets: (s.cabinets ?? []).filter((c) => c.shareId !== shareId),
    groups: s.groups.map((g) => (g.listIds.some((l) => lists.has(l)) ? { ...g, listIds: g.listIds.filter((l) => !lists.has(l)) } : g)),
  };
}

/** A share goes but its records stay here as mine. */
export function detachShare(state: AppState, shareId: string): AppState {
  const wrappers = new Set(state.categories.filter((c) => c.taskShare && c.shareId === shareId).map((c) => c.id));
  const clear = <T extends { shareId?: string }>(r: T): T => (r.shareId === shareId ? withoutField(r as T & Record<string, unknown>, 'shareId') : r);
  return {
    ...state,
    shares: (state.shares ?? []).filter((x) => x.id !== shareId),
    categories: state.categories.filter((c) => !wrappers.has(c.id)).map(clear),
    groups: state.groups.map(clear),
    cabinets: (state.cabinets ?? []).map(clear),
    tasks: state.tasks.map((t) => (typeof t.shareCat === 'string' && wrappers.has(t.shareCat) ? withoutField(t, 'shareCat') : t)),
    journal: (state.journal ?? []).map((e) => (typeof e.evShare === 'string' && wrappers.has(e.evShare) ? withoutField(e, 'evShare') : e)),
  } as AppState;
}

/** Every share of mine detached, every other dropped. */
export function clearShares(state: AppState): AppState {
  let s = state;
  for (const sh of state.shares ?? []) s = mine(sh) ? detachShare(s, sh.id) : dropShare(s, sh.id);
  return { ...s, shares: [] };
}

/** The new state keeps the old state's shares of others and the records that belong to them. */
export function keepOthersShares(old: AppState, next: AppState): AppState {
  const kept = (old.shares ?? []).filter((s) => s && !mine(s));
  if (!kept.length) return { ...next, shares: [] };
  const ids = new Set(kept.map((s) => s.id));
  const scope = scopeMap(old);
  const out: Record<string, unknown> = { ...next, shares: kept };
  for (const kind of SHARE_KINDS) {
    const rows = ((old as unknown as Record<string, unknown>)[kind] as Rec[] | undefined) ?? [];
    const theirs = rows.filter((r) => { const sid = scope(kind, r); return sid !== undefined && ids.has(sid); });
    if (!theirs.length) continue;
    const have = ((out[kind] as Rec[] | undefined) ?? []).filter((r) => !theirs.some((t) => t.id === r.id));
    out[kind] = [...have, ...theirs];
  }
  const drawers = (old.cabinets ?? []).filter((c) => c.shareId && ids.has(c.shareId));
  if (drawers.length) out.cabinets = [...(next.cabinets ?? []).filter((c) => !drawers.some((d) => d.id === c.id)), ...drawers];
  return out as unknown as AppState;
}

/** A drawer whose drawer share belongs to someone else: its content comes from that share. */
export function isForeignCabinet(state: AppState, cabinet: Record<string, unknown>): boolean {
  const id = typeof cabinet.shareId === 'string' ? cabinet.shareId : undefined;
  const s = shareById(state, id);
  return !!s && s.role !== 'owner';
}
