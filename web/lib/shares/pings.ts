// Marks on shared lists and folders with news from other members.
import type { AppState, Category, Group } from '../store/types';
import { listShareId, localItem, sameDoc, toDocs } from '../sync/docs';
import { isTaskWrapper, shareById } from './records';

export const PINGS_V = 2;

export interface PingEntry {
  key: string;
  json: string;
  at: number;
}

type Stamps = Record<string, number>;
const stamps = (v: unknown): Stamps => {
  const out: Stamps = {};
  if (v && typeof v === 'object' && !Array.isArray(v)) for (const [k, x] of Object.entries(v)) if (typeof x === 'number') out[k] = x;
  return out;
};

function withSettings(s: AppState, patch: Record<string, unknown>): AppState {
  return { ...s, settings: { ...s.settings, ...patch } };
}

/** The list or folder a record's news belongs to. */
function pingTarget(state: AppState, key: string, json: string, rootId: string): string {
  const kind = key.slice(0, key.indexOf('~'));
  const id = key.slice(key.indexOf('~') + 1);
  if (kind === 'categories' || kind === 'groups') return id;
  let r: Record<string, unknown> = {};
  try {
    r = JSON.parse(json) as Record<string, unknown>;
  } catch {
    // the share's root then
  }
  if (typeof r.categoryId === 'string' && r.categoryId) return r.categoryId;
  if (typeof r.folderId === 'string' && r.folderId) {
    const card = (state.folders ?? []).find((c) => c.id === r.folderId);
    if (card && typeof card.categoryId === 'string') return card.categoryId;
  }
  return rootId;
}

export function addPings(old: AppState, next: AppState, shareId: string, entries: PingEntry[], now: number = Date.now()): AppState {
  let out = next;
  if (out.settings.pingsV !== PINGS_V) out = withSettings(out, { pingsV: PINGS_V, sharedPings: {} });
  const share = shareById(out, shareId);
  if (!share) return out;
  const base = stamps(out.settings.shareBase);
  let pings = stamps(out.settings.sharedPings);
  if (base[shareId] === undefined) {
    // A share seen for the first time pings only its root, not every record in it.
    const ids = new Set<string>([share.rootId]);
    for (const k of toDocs(out).shares.get(shareId)?.keys() ?? []) if (k.startsWith('categories~') || k.startsWith('groups~')) ids.add(k.slice(k.indexOf('~') + 1));
    pings = Object.fromEntries(Object.entries(pings).filter(([id]) => !ids.has(id)));
    if (share.role !== 'owner') pings[share.rootId] = now;
    return withSettings(out, { sharedPings: pings, shareBase: { ...base, [shareId]: now } });
  }
  if (!entries.length || share.task) return out;
  const seen = stamps(out.settings.sharedSeen);
  const oldDocs = toDocs(old).shares;
  let changed = false;
  for (const e of entries) {
    if (!(e.at > base[shareId])) continue;
    let same = false;
    for (const m of oldDocs.values()) {
      const j = m.get(e.key);
      if (j !== undefined && sameDoc(j, e.json)) { same = true; break; }
    }
    if (same) continue;
    const id = pingTarget(localItem(out, e.key) ? out : old, e.key, e.json, share.rootId);
    if (e.at > (seen[id] ?? 0) && e.at > (pings[id] ?? 0)) {
      pings = { ...pings, [id]: e.at };
      changed = true;
    }
  }
  return changed ? withSettings(out, { sharedPings: pings }) : out;
}

export function clearPing(state: AppState, id: string, now: number = Date.now()): AppState {
  const pings = stamps(state.settings.sharedPings);
  if (pings[id] === undefined) return state;
  const { [id]: _gone, ...rest } = pings;
  return withSettings(state, { sharedPings: rest, sharedSeen: { ...stamps(state.settings.sharedSeen), [id]: now } });
}

const visibleShared = (state: AppState, l: Category | undefined): boolean =>
  !!l && !l.hidden && !isTaskWrapper(l) && !l.archivedAt && !!shareById(state, listShareId(state, l.id));

export function listPinged(state: AppState, list: Category): boolean {
  return stamps(state.settings.sharedPings)[list.id] !== undefined && visibleShared(state, list);
}

export function groupPinged(state: AppState, group: Group): boolean {
  if (!shareById(state, group.shareId) && !group.listIds.some((id) => shareById(state, listShareId(state, id)))) return false;
  const pings = stamps(state.settings.sharedPings);
  if (pings[group.id] !== undefined && shareById(state, group.shareId)) return true;
  return group.listIds.some((id) => pings[id] !== undefined && visibleShared(state, state.categories.find((c) => c.id === id)));
}

export function anyPinged(state: AppState): boolean {
  const viewed = typeof state.settings.sharedViewedAt === 'number' ? state.settings.sharedViewedAt : 0;
  for (const [id, at] of Object.entries(stamps(state.settings.sharedPings))) {
    if (at <= viewed) continue;
    if (visibleShared(state, state.categories.find((c) => c.id === id))) return true;
    const g = state.groups.find((x) => x.id === id);
    if (g && shareById(state, g.shareId)) return true;
  }
  return false;
}

export function markSharedViewed(state: AppState, now: number = Date.now()): AppState {
  return withSettings(state, { sharedViewedAt: now });
}
