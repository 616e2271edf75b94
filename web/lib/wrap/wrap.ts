// Older documents let a core hold folders and lists directly. This wraps a
// core's loose folders into a general drawer and its loose lists into a
// general folder, so every core ends up holding drawers. Items that must stay
// (shared ones, the inbox, hidden or task-shared lists, another core's items)
// are left where they are.

import type { AppState, Category, Core } from '../store/types';
import { byId } from '../organizer/common';
import { addCabinet, addMineGroup, cabinetOf, coreAbove, coresOf, groupOf, moveGroupToCabinet, moveToGroup } from '../organizer/hierarchy';

const alnum = (id: string) => id.replace(/[^A-Za-z0-9]/g, '');
export const wrapCabinetId = (coreId: string) => 'w811k' + alnum(coreId);
export const wrapGroupId = (coreId: string) => 'w811g' + alnum(coreId);

/** Translation key of the general drawer's and folder's name. */
export const GENERAL_NAME_KEY = 'x168a.general811';

/** Changes whenever some core's loose folders or lists change; empty when no core has any. */
export function hierarchyKey811(s: AppState): string {
  return coresOf(s)
    .filter((c) => (c.groupIds ?? []).length > 0 || (c.listIds ?? []).length > 0)
    .map((c) => `${c.id}:${(c.groupIds ?? []).join(',')}|${(c.listIds ?? []).join(',')}`)
    .join(';');
}

type Shareable = { shareId?: string; shared?: boolean } | undefined;
const isShared = (r: Shareable) => !!r && ((typeof r.shareId === 'string' && r.shareId !== '') || r.shared === true);
const isTaskShared = (l: Category) => !!l.taskShare;

const inOtherCore = (s: AppState, field: 'cabinetIds' | 'groupIds' | 'listIds', id: string, coreId: string) =>
  coresOf(s).some((c) => c.id !== coreId && (c[field] ?? []).includes(id));

/**
 * Two core ids can lose to the same id once their other characters are
 * dropped ("a-b" and "ab"). A general folder or drawer that another core
 * already holds is never reused: the next free numbered id is taken instead.
 */
function ownWrapId(s: AppState, base: string, coreId: string, kind: 'group' | 'cabinet'): string {
  for (let n = 1; ; n++) {
    const id = n === 1 ? base : base + n;
    const other = kind === 'group' ? coreAbove(s, 'group', id) : coreAbove(s, 'cabinet', id);
    if (!other || other.id === coreId) return id;
  }
}

function wrapCore(s: AppState, core: Core, generalName: string): AppState {
  const looseGroups = core.groupIds ?? [];
  const looseLists = core.listIds ?? [];
  if (isShared(core) || (looseGroups.length === 0 && looseLists.length === 0)) return s;
  const cid = core.id;
  const D: string[] = [...(core.cabinetIds ?? [])];
  const startD = D.length;
  const F: string[] = [];
  const L: string[] = [];
  const W: string[] = [];
  const J: string[] = [];

  const place = (fid: string): boolean => {
    const f = byId(s.groups, fid);
    if (!f || isShared(f)) return false;
    const cab = cabinetOf(s, fid);
    if (cab) {
      if (D.includes(cab.id)) return true;
      if (isShared(cab) || inOtherCore(s, 'cabinetIds', cab.id, cid)) return false;
      D.push(cab.id);
      return true;
    }
    if (inOtherCore(s, 'groupIds', fid, cid)) return false;
    if (!W.includes(fid)) W.push(fid);
    return true;
  };

  for (const fid of looseGroups) if (!place(fid)) F.push(fid);

  for (const lid of looseLists) {
    const l = byId(s.categories, lid);
    if (!l || l.isInbox || lid === 'inbox' || l.hidden || isTaskShared(l) || isShared(l)) {
      L.push(lid);
      continue;
    }
    const g = groupOf(s, lid);
    if (!g) {
      if (!J.includes(lid)) J.push(lid);
      continue;
    }
    if (F.includes(g.id) || W.includes(g.id)) continue;
    const cab = cabinetOf(s, g.id);
    if (cab && D.includes(cab.id)) continue;
    if (!place(g.id)) L.push(lid);
  }

  if (J.length === 0 && W.length === 0 && F.length === looseGroups.length && L.length === looseLists.length && D.length === startD) return s;

  let out = s;
  if (J.length > 0) {
    const gid = ownWrapId(out, wrapGroupId(cid), cid, 'group');
    if (!byId(out.groups, gid)) out = addMineGroup(out, gid, generalName);
    for (const lid of J) out = moveToGroup(out, lid, gid);
    const cab = cabinetOf(out, gid);
    if (cab) {
      if (!D.includes(cab.id) && !inOtherCore(out, 'cabinetIds', cab.id, cid)) D.push(cab.id);
    } else if (!W.includes(gid)) W.push(gid);
  }
  if (W.length > 0) {
    const kid = ownWrapId(out, wrapCabinetId(cid), cid, 'cabinet');
    if (!byId(out.cabinets, kid)) out = addCabinet(out, kid, generalName);
    for (const fid of W) out = moveGroupToCabinet(out, fid, kid);
    if (!D.includes(kid) && !inOtherCore(out, 'cabinetIds', kid, cid)) D.push(kid);
  }
  return {
    ...out,
    cores: coresOf(out).map((c) => (c.id === cid ? { ...c, cabinetIds: D, groupIds: F, listIds: L } : c)),
  };
}

/** The document with every core's loose items wrapped; the same document when nothing moves. */
export function wrap811(s: AppState, generalName: string): AppState {
  let out = s;
  for (const { id } of coresOf(s)) {
    const core = coresOf(out).find((c) => c.id === id);
    if (core) out = wrapCore(out, core, generalName);
  }
  return out;
}

