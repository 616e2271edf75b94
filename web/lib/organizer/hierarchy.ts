// Cores, drawers and folders, and the rules for lists joining or leaving a
// folder. A child sits in at most one parent of each level.

import { EDU_COURSES_MAX } from '../store/initial';
import type { AppState, Cabinet, Category, Core, Group } from '../store/types';
import {
  ITEM,
  type Refusal,
  byId,
  byOrder,
  collapse,
  indexOrders,
  newId,
  nowIso,
  orderFirst,
  orderLast,
  patchIn,
  refusal,
  setStarredIn,
  sortedByOrder,
  unfavourite,
} from './common';
import { LIST_ICONS, MINE, isSingleCard, kitLists, listType } from './listTypes';
import { newTrashId } from '../store/ids';
import { cabinetBreakdown, groupBreakdown, smartCardCount } from '../store/counts';

export type ContainerKind = 'cabinet' | 'group' | 'list';

// ---- queries ----

export const coresOf = (s: AppState): Core[] => s.cores ?? [];
export const coresSorted = (s: AppState) => sortedByOrder(coresOf(s));
export const cabinetsSorted = (s: AppState) => sortedByOrder(s.cabinets ?? []);
export const groupsSorted = (s: AppState) => sortedByOrder(s.groups ?? []);
export const coreById = (s: AppState, id: string) => byId(coresOf(s), id);

const coreField = { cabinet: 'cabinetIds', group: 'groupIds', list: 'listIds' } as const;

export function coreOf(s: AppState, kind: ContainerKind, id: string): Core | undefined {
  const f = coreField[kind];
  return coresOf(s).find((c) => (c[f] ?? []).includes(id));
}

export function cabinetOf(s: AppState, groupId: string): Cabinet | undefined {
  return (s.cabinets ?? []).find((c) => (c.groupIds ?? []).includes(groupId));
}

export function groupOf(s: AppState, listId: string): Group | undefined {
  return (s.groups ?? []).find((g) => (g.listIds ?? []).includes(listId));
}

export function coreAbove(s: AppState, kind: ContainerKind, id: string): Core | undefined {
  const own = coreOf(s, kind, id);
  if (own) return own;
  if (kind === 'list') {
    const g = groupOf(s, id);
    return g ? coreAbove(s, 'group', g.id) : undefined;
  }
  if (kind === 'group') {
    const c = cabinetOf(s, id);
    return c ? coreOf(s, 'cabinet', c.id) : undefined;
  }
  return undefined;
}

export function coreContents(s: AppState, core: Core): { cabinets: Cabinet[]; groups: Group[]; lists: Category[] } {
  const cabinets = (core.cabinetIds ?? []).map((id) => byId(s.cabinets, id)).filter((x): x is Cabinet => !!x);
  const groups = (core.groupIds ?? []).map((id) => byId(s.groups, id)).filter((x): x is Group => !!x);
  const lists = (core.listIds ?? [])
    .map((id) => byId(s.categories, id))
    .filter((x): x is Category => !!x && !x.hidden && !x.isInbox && x.id !== 'inbox');
  return { cabinets, groups, lists };
}

export function coreChildCount(s: AppState, core: Core): number {
  const c = coreContents(s, core);
  return c.cabinets.length + c.groups.length + c.lists.length;
}

export function openTaskCount(s: AppState, listIds: readonly string[]): number {
  const set = new Set(listIds);
  return s.tasks.filter((t) => set.has(t.categoryId) && !t.done && !t.listAnchor).length;
}

export interface Breakdown {
  drawers: number;
  fields: number;
  lists: number;
  tasks: number;
  cards: number;
}

/** Drawers with their own breakdowns, then folders not yet counted, then lists in no counted folder. */
export function coreBreakdown(s: AppState, core: Core): Breakdown {
  const out: Breakdown = { drawers: 0, fields: 0, lists: 0, tasks: 0, cards: 0 };
  const counted = new Set<string>();
  const { cabinets, groups, lists } = coreContents(s, core);
  for (const c of cabinets) {
    out.drawers++;
    const b = cabinetBreakdown(s, c.id);
    out.fields += b.fields ?? 0;
    out.lists += b.lists ?? 0;
    out.tasks += b.tasks;
    out.cards += b.cards;
    for (const gid of c.groupIds ?? []) counted.add(gid);
  }
  for (const g of groups) {
    if (counted.has(g.id)) continue;
    counted.add(g.id);
    out.fields++;
    const b = groupBreakdown(s, g.id);
    out.lists += b.lists ?? 0;
    out.tasks += b.tasks;
    out.cards += b.cards;
  }
  for (const l of lists) {
    if ((s.groups ?? []).some((g) => counted.has(g.id) && g.listIds.includes(l.id))) continue;
    out.lists++;
    out.tasks += openTaskCount(s, [l.id]);
    out.cards += smartCardCount(s, l.id);
  }
  return out;
}

export function coreNameTaken(s: AppState, name: string, exceptId?: string): boolean {
  const n = name.trim().toLowerCase();
  return coresOf(s).some((c) => c.id !== exceptId && (c.name ?? '').trim().toLowerCase() === n);
}

export function shownIds(s: AppState, groupId: string): string[] {
  const g = byId(s.groups, groupId);
  if (!g) return [];
  const hidden = new Set(g.hiddenIds ?? []);
  return (g.listIds ?? []).filter((id) => {
    if (hidden.has(id)) return false;
    const l = byId(s.categories, id);
    return !!l && !l.hidden;
  });
}

export function groupPinIds(g: Group): string[] {
  const hidden = new Set(g.hiddenIds ?? []);
  return (g.pinIds ?? []).filter((id) => g.listIds.includes(id) && !hidden.has(id));
}

export function pinsFirst<T extends { id: string }>(g: Group, lists: readonly T[]): T[] {
  const pins = groupPinIds(g);
  const byKey = new Map(lists.map((l) => [l.id, l]));
  const first = pins.map((id) => byKey.get(id)).filter((x): x is T => !!x);
  const pinSet = new Set(pins);
  return [...first, ...lists.filter((l) => !pinSet.has(l.id))];
}

// ---- cores ----

export function addCore(s: AppState, id: string, name: string): AppState {
  const core: Core = { id, name: name.trim(), order: orderFirst(coresOf(s)), cabinetIds: [], groupIds: [], listIds: [], usedAt: nowIso() };
  return { ...s, cores: [...coresOf(s), core] };
}

export function renameCore(s: AppState, id: string, name: string): AppState {
  return patchCore(s, id, { name: name.trim() });
}

export function patchCore(s: AppState, id: string, fields: Partial<Core>): AppState {
  return patchIn(s, 'cores', id, (c) => ({ ...c, ...fields }));
}

export function reorderCores(s: AppState, ids: readonly string[]): AppState {
  const out = indexOrders(coresOf(s), ids);
  return out ? { ...s, cores: out } : s;
}

export const setCoreStarred = (s: AppState, id: string, on: boolean) => setStarredIn(s, 'cores', id, ITEM.core(id), on);

/** Only a drawer may move into a core; without a target any kind is taken out. */
export function moveToCore(s: AppState, kind: ContainerKind, id: string, coreId?: string | null): AppState {
  if (coreId && kind !== 'cabinet') return s;
  const f = coreField[kind];
  const cores = coresOf(s);
  if (coreId && !byId(cores, coreId)) return s;
  if (coreId && !byId(s.cabinets, id)) return s;
  let changed = false;
  const next = cores.map((c) => {
    let ids = c[f] ?? [];
    if (ids.includes(id)) {
      ids = ids.filter((x) => x !== id);
      changed = true;
    }
    if (c.id === coreId) {
      changed = true;
      return { ...c, [f]: [...ids, id], usedAt: nowIso() };
    }
    return ids === c[f] ? c : { ...c, [f]: ids };
  });
  return changed ? { ...s, cores: next } : s;
}

export function deleteCore(s: AppState, id: string): AppState {
  const core = coreById(s, id);
  if (!core) return s;
  return {
    ...s,
    cores: coresOf(s).filter((c) => c.id !== id),
    settings: unfavourite(s.settings, [ITEM.core(id)]),
    trash: [{ id: newTrashId(), deletedAt: nowIso(), kind: 'core', title: core.name ?? '', core }, ...(s.trash ?? [])],
  };
}

/** Puts a core back with only the children that still exist and are in no other core. */
export function restoreCore(s: AppState, core: Core): AppState {
  const others = coresOf(s).filter((c) => c.id !== core.id);
  const taken = (f: 'cabinetIds' | 'groupIds' | 'listIds') => new Set(others.flatMap((c) => c[f] ?? []));
  const keep = (ids: string[] | undefined, coll: { id: string }[] | undefined, f: 'cabinetIds' | 'groupIds' | 'listIds') => {
    const t = taken(f);
    return (ids ?? []).filter((x) => !t.has(x) && !!byId(coll, x));
  };
  const back: Core = {
    ...core,
    cabinetIds: keep(core.cabinetIds, s.cabinets, 'cabinetIds'),
    groupIds: keep(core.groupIds, s.groups, 'groupIds'),
    listIds: keep(core.listIds, s.categories, 'listIds'),
  };
  return { ...s, cores: [...others, back] };
}

// ---- drawers ----

export function addCabinet(s: AppState, id: string, name: string): AppState {
  const cab: Cabinet = { id, name: name.trim(), order: orderFirst(s.cabinets ?? []), groupIds: [], usedAt: nowIso() };
  return { ...s, cabinets: [...(s.cabinets ?? []), cab] };
}

export const renameCabinet = (s: AppState, id: string, name: string) => patchCabinet(s, id, { name: name.trim() });
export const patchCabinet = (s: AppState, id: string, fields: Partial<Cabinet>) => patchIn(s, 'cabinets', id, (c) => ({ ...c, ...fields }));

export function reorderCabinets(s: AppState, ids: readonly string[]): AppState {
  const out = indexOrders(s.cabinets ?? [], ids);
  return out ? { ...s, cabinets: out } : s;
}

export const setCabinetStarred = (s: AppState, id: string, on: boolean) => setStarredIn(s, 'cabinets', id, ITEM.cabinet(id), on);

export function moveGroupToCabinet(s: AppState, groupId: string, cabinetId?: string | null): AppState {
  const cabs = s.cabinets ?? [];
  if (cabinetId && (!byId(cabs, cabinetId) || !byId(s.groups, groupId))) return s;
  let changed = false;
  const next = cabs.map((c) => {
    let ids = c.groupIds ?? [];
    if (ids.includes(groupId)) {
      ids = ids.filter((x) => x !== groupId);
      changed = true;
    }
    if (c.id === cabinetId) {
      changed = true;
      return { ...c, groupIds: [...ids, groupId], usedAt: nowIso() };
    }
    return ids === c.groupIds ? c : { ...c, groupIds: ids };
  });
  return changed ? { ...s, cabinets: next } : s;
}

/** Removes the drawer; its folders stay, in no drawer. No trash entry is made. */
export function deleteCabinet(s: AppState, id: string): AppState {
  if (!byId(s.cabinets, id)) return s;
  const cores = s.cores?.map((c) => ((c.cabinetIds ?? []).includes(id) ? { ...c, cabinetIds: c.cabinetIds.filter((x) => x !== id) } : c));
  const out: AppState = { ...s, cabinets: s.cabinets.filter((c) => c.id !== id), settings: unfavourite(s.settings, [ITEM.cabinet(id)]) };
  if (cores) out.cores = cores;
  return out;
}

// ---- folders ----

export function addGroup(s: AppState, id: string, name: string, listIds: string[] = [], last = false): AppState {
  const groups = s.groups ?? [];
  const g: Group = { id, name: name.trim(), listIds: [...listIds], order: last ? orderLast(groups) : orderFirst(groups), usedAt: nowIso() };
  return { ...s, groups: [...groups, g] };
}

export function addMineGroup(s: AppState, id: string, suffix: string, listIds: string[] = [], last = false): AppState {
  let out = addGroup(s, id, '', [], last);
  out = patchIn(out, 'groups', id, (g) => ({ ...g, builtinKey: MINE, suffix: suffix.trim() }));
  for (const l of listIds) out = moveToGroup(out, l, id);
  return out;
}

/** A ready-made folder: its lists are made first (each listed before all lists), the folder goes last. */
export function addKitGroup(
  s: AppState,
  id: string,
  kitKey: string,
  suffix: string,
  listTypes: readonly string[] = kitLists(kitKey),
  icons: Record<string, string> = LIST_ICONS,
  name = '',
  makeId: () => string = () => newId(),
): AppState {
  let out = s;
  const ids: string[] = [];
  for (const type of listTypes) {
    const lid = makeId();
    ids.push(lid);
    out = addListRecord(out, { id: lid, defaultKey: type, icon: icons[type] ?? 'list', unused: true });
  }
  out = addGroup(out, id, name, ids, true);
  return patchIn(out, 'groups', id, (g) => {
    const r: Group = { ...g, builtinKey: kitKey, fromKit: true, lockedIds: [...ids] };
    if (suffix.trim()) r.suffix = suffix.trim();
    return r;
  });
}

/** A bare list record as the lists module makes it (kept here so kits need no cycle). */
export function addListRecord(
  s: AppState,
  o: { id: string; name?: string; defaultKey?: string; icon?: string; recurring?: boolean; unused?: boolean },
): AppState {
  const list: Category = { id: o.id, icon: o.icon || 'list', onHome: false, order: orderFirst(s.categories) };
  const name = (o.name ?? '').trim();
  if (name) list.name = name;
  if (o.defaultKey) list.defaultKey = o.defaultKey;
  if (o.recurring) list.recurring = true;
  if (!o.unused) list.usedAt = nowIso();
  return { ...s, categories: [...s.categories, list] };
}

export function fillProjectKits(s: AppState, makeId: () => string = () => newId()): AppState {
  let out = s;
  for (const g of s.groups ?? []) {
    if (g.builtinKey !== 'project') continue;
    const have = new Set(g.listIds.map((id) => byId(out.categories, id)?.defaultKey).filter(Boolean));
    const add: string[] = [];
    for (const type of kitLists('project')) {
      if (have.has(type)) continue;
      const lid = makeId();
      add.push(lid);
      out = addListRecord(out, { id: lid, defaultKey: type, icon: LIST_ICONS[type], unused: true });
    }
    if (add.length) out = patchIn(out, 'groups', g.id, (x) => ({ ...x, listIds: [...x.listIds, ...add], lockedIds: [...(x.lockedIds ?? []), ...add] }));
  }
  return out;
}

export function updateGroup(s: AppState, id: string, fields: Partial<Group>): AppState {
  return patchIn(s, 'groups', id, (g) => ({ ...g, ...fields, name: (fields.name ?? g.name ?? '').trim() }));
}

export function renameGroup(s: AppState, id: string, name: string): AppState {
  return updateGroup(s, id, { name });
}

export function setGroupFullName(s: AppState, id: string, name: string): AppState {
  const n = collapse(name);
  if (!n) return s;
  return patchIn(s, 'groups', id, (g) => {
    if (g.builtinKey === MINE) {
      const { ownName: _o, ...rest } = g;
      return { ...rest, suffix: n };
    }
    if (g.builtinKey) return { ...g, ownName: n };
    return { ...g, name: n };
  });
}

export function setGroupColor(s: AppState, id: string, color?: string | null): AppState {
  const g = byId(s.groups, id);
  if (!g) return s;
  const paint = <T extends { color?: string }>(r: T): T => {
    const c = { ...r };
    if (color) c.color = color;
    else delete c.color;
    return c;
  };
  const ids = new Set(g.listIds);
  return {
    ...s,
    groups: s.groups.map((x) => (x.id === id ? paint(x) : x)),
    categories: s.categories.map((l) => (ids.has(l.id) ? paint(l) : l)),
  };
}

export function reorderGroups(s: AppState, ids: readonly string[]): AppState {
  const out = indexOrders(s.groups ?? [], ids);
  return out ? { ...s, groups: out } : s;
}

const setOptionalIds = (g: Group, field: 'hiddenIds' | 'pinIds', ids: string[]): Group => {
  const r = { ...g };
  if (ids.length) r[field] = ids;
  else delete r[field];
  return r;
};

export function setHiddenInGroup(s: AppState, groupId: string, listId: string, hidden: boolean): AppState {
  return patchIn(s, 'groups', groupId, (g) => {
    const cur = g.hiddenIds ?? [];
    if (hidden === cur.includes(listId)) return g;
    // Only a list of the folder can be hidden in it.
    if (hidden && !g.listIds.includes(listId)) return g;
    return setOptionalIds(g, 'hiddenIds', hidden ? [...cur, listId] : cur.filter((x) => x !== listId));
  });
}

export function setPinnedInGroup(s: AppState, groupId: string, listId: string, pinned: boolean): AppState {
  return patchIn(s, 'groups', groupId, (g) => {
    const ids = (g.pinIds ?? []).filter((x) => x !== listId);
    if (pinned && !g.listIds.includes(listId)) return g;
    if (pinned) ids.push(listId);
    return setOptionalIds(g, 'pinIds', ids);
  });
}

export function reorderGroupPins(s: AppState, groupId: string, ids: readonly string[]): AppState {
  return patchIn(s, 'groups', groupId, (g) => setOptionalIds(g, 'pinIds', [...ids]));
}

export const setGroupStarred = (s: AppState, id: string, on: boolean) => setStarredIn(s, 'groups', id, ITEM.group(id), on);

/** Removes the folder record only (the folder menu deletes through the trash). */
export function deleteGroup(s: AppState, id: string): AppState {
  if (!byId(s.groups, id)) return s;
  const out: AppState = {
    ...s,
    groups: s.groups.filter((g) => g.id !== id),
    cabinets: (s.cabinets ?? []).map((c) => (c.groupIds?.includes(id) ? { ...c, groupIds: c.groupIds.filter((x) => x !== id) } : c)),
    settings: unfavourite(s.settings, [ITEM.group(id)]),
  };
  if (s.cores) out.cores = s.cores.map((c) => (c.groupIds?.includes(id) ? { ...c, groupIds: c.groupIds.filter((x) => x !== id) } : c));
  return out;
}

/** Puts a list into a folder (or none); a list is in one folder at most, the inbox in none. */
export function moveToGroup(s: AppState, listId: string, groupId?: string | null): AppState {
  const list = byId(s.categories, listId);
  if (groupId) {
    if (!list || list.isInbox || listId === 'inbox') return s;
    if (!byId(s.groups, groupId)) return s;
  }
  let changed = false;
  let color: string | undefined;
  let addedToTarget = false;
  const groups = (s.groups ?? []).map((g) => {
    if (g.id === groupId) {
      let r = g;
      if (!g.listIds.includes(listId)) {
        r = { ...r, listIds: [...g.listIds, listId] };
        addedToTarget = true;
        color = g.color;
      }
      if ((r.hiddenIds ?? []).includes(listId)) r = setOptionalIds(r, 'hiddenIds', r.hiddenIds!.filter((x) => x !== listId));
      if (r !== g) changed = true;
      return r;
    }
    if (!g.listIds.includes(listId) && !(g.hiddenIds ?? []).includes(listId) && !(g.pinIds ?? []).includes(listId)) return g;
    changed = true;
    let r: Group = { ...g, listIds: g.listIds.filter((x) => x !== listId) };
    if (g.hiddenIds) r = setOptionalIds(r, 'hiddenIds', g.hiddenIds.filter((x) => x !== listId));
    if (g.pinIds) r = setOptionalIds(r, 'pinIds', g.pinIds.filter((x) => x !== listId));
    return r;
  });
  if (!changed) return s;
  let categories = s.categories;
  if (addedToTarget && list) {
    categories = s.categories.map((l) => {
      if (l.id !== listId) return l;
      const r = { ...l };
      if (color) r.color = color;
      else delete r.color;
      return r;
    });
  }
  return { ...s, groups, categories };
}

export function moveToGroupAt(s: AppState, listId: string, groupId: string, beforeId?: string, after = false): AppState {
  const out = moveToGroup(s, listId, groupId);
  if (!beforeId || beforeId === listId) return out;
  return patchIn(out, 'groups', groupId, (g) => {
    if (!g.listIds.includes(beforeId) || !g.listIds.includes(listId)) return g;
    const ids = g.listIds.filter((x) => x !== listId);
    const i = ids.indexOf(beforeId);
    ids.splice(after ? i + 1 : i, 0, listId);
    return { ...g, listIds: ids };
  });
}

// ---- join and leave rules ----

export const RULE_MESSAGES: Record<string, string> = {
  cardInGroup: 'x102a.cardInGroup',
  coursesFull: 'rules.coursesFull',
  needsCategory: 'rules.needsCategory',
};

const block = (reason: keyof typeof RULE_MESSAGES | string): Refusal =>
  refusal(reason, RULE_MESSAGES[reason] ?? 'rules.' + reason, reason === 'coursesFull' ? { max: EDU_COURSES_MAX } : undefined);

export function coursesBlock(s: AppState, typeKey: string | undefined, listIds: readonly string[], kit: string | undefined): Refusal | null {
  if (typeKey !== 'courses' || kit !== 'education') return null;
  const n = listIds.filter((id) => {
    const l = byId(s.categories, id);
    return !!l && l.defaultKey === 'courses' && !l.copy && !l.copyOf;
  }).length;
  return n >= EDU_COURSES_MAX ? block('coursesFull') : null;
}

export function joinBlock(s: AppState, groupId: string, listId: string, extraIds: readonly string[] = [], kit?: string): Refusal | null {
  const list = byId(s.categories, listId);
  if (!list) return null;
  if (isSingleCard(list)) return block('cardInGroup');
  if (!listType(list) || list.isInbox || list.copy || list.copyOf) return null;
  const g = byId(s.groups, groupId);
  const ids = [...new Set([...shownIds(s, groupId), ...extraIds])].filter((x) => x !== listId);
  return coursesBlock(s, list.defaultKey, ids, kit ?? g?.builtinKey);
}

export function moveBlock(s: AppState, listId: string, groupId?: string | null): Refusal | null {
  if (!groupId) return block('needsCategory');
  return joinBlock(s, groupId, listId);
}

export function leaveBlock(s: AppState, groupId: string, listId: string): Refusal | null {
  const other = (s.groups ?? []).some((g) => g.id !== groupId && g.listIds.includes(listId));
  return other ? null : block('needsCategory');
}

/** Checks the folder dialog's tick: refused states come back unchanged with the reason. */
export function setInGroupChecked(s: AppState, groupId: string, listId: string, on: boolean): { state: AppState; refusal?: Refusal } {
  if (on) {
    const r = joinBlock(s, groupId, listId);
    if (r) return { state: s, refusal: r };
    return { state: moveToGroup(s, listId, groupId) };
  }
  return { state: setInGroup(s, groupId, listId, false) };
}

export function setInGroup(s: AppState, groupId: string, listId: string, on: boolean): AppState {
  if (on) return joinBlock(s, groupId, listId) ? s : moveToGroup(s, listId, groupId);
  return patchIn(s, 'groups', groupId, (g) => (g.listIds.includes(listId) ? { ...g, listIds: g.listIds.filter((x) => x !== listId) } : g));
}

// ---- old folder names ----

// One copy of the rule: the load repairs own it.
export { OLD_MINE_NAMES, hasOldMineNames, fixOldMineNames } from '../migrate/repairs';

/** Marks an item as used now (a system change that records no undo step). */
export function touchContainer(s: AppState, kind: 'core' | 'cabinet' | 'group', id: string): AppState {
  const key = kind === 'core' ? 'cores' : kind === 'cabinet' ? 'cabinets' : 'groups';
  return patchIn(s, key, id, (r) => ({ ...r, usedAt: nowIso() }));
}

export { byOrder };

// ---- dialogs: name rules and drawer moves ----

export const NAME_MAX_WORDS = 5;
export const NAME_MAX_CHARS = 20;

/** Cores, drawers and folders take at most 5 words and 20 characters once white space is collapsed. */
export function nameRuleBlock(name: string): Refusal | null {
  const n = collapse(name);
  if (!n || n.length > NAME_MAX_CHARS || n.split(' ').length > NAME_MAX_WORDS) return refusal('nameRule', 'x96.nameRule');
  return null;
}

const low = (v: string | undefined | null) => collapse(v ?? '').toLowerCase();

/** A core name is "used" by any list, folder, card or drawer name, or another core. */
export function coreNameUsed(s: AppState, name: string, exceptId: string | undefined, displayName: (kind: 'list' | 'group' | 'card', rec: { id: string }) => string): boolean {
  const n = low(name);
  if (!n) return false;
  return (
    coreNameTaken(s, name, exceptId) ||
    (s.cabinets ?? []).some((c) => low(c.name) === n) ||
    s.categories.some((l) => low(displayName('list', l)) === n) ||
    (s.groups ?? []).some((g) => low(displayName('group', g)) === n) ||
    s.folders.some((f) => low(displayName('card', f)) === n)
  );
}

/** A drawer name is "used" by any list, folder or card name, or another drawer. */
export function cabinetNameUsed(s: AppState, name: string, exceptId: string | undefined, displayName: (kind: 'list' | 'group' | 'card', rec: { id: string }) => string): boolean {
  const n = low(name);
  if (!n) return false;
  return (
    (s.cabinets ?? []).some((c) => c.id !== exceptId && low(c.name) === n) ||
    s.categories.some((l) => low(displayName('list', l)) === n) ||
    (s.groups ?? []).some((g) => low(displayName('group', g)) === n) ||
    s.folders.some((f) => low(displayName('card', f)) === n)
  );
}

/** What the share layer decides about moving a folder between drawers. */
export type CabinetMovePlan = { blocked: 'owner' | 'others' } | { empty: true } | { shared: boolean; keepOwnShare?: boolean; stopChildShare?: string };

export type CabinetMoveDecision =
  | { kind: 'none' }
  | { kind: 'run'; stopShare?: string }
  | { kind: 'refuse'; message: string }
  | { kind: 'confirm'; title: string; body: string; params: Record<string, string>; buttons: [string, string]; stopShare?: string };

/**
 * The order of checks before a folder moves into or out of a drawer. The share
 * layer gives the plan; the screen shows the refusal or the question.
 */
export function cabinetMoveDecision(s: AppState, groupId: string, cabinetId: string | null | undefined, plan: CabinetMovePlan, names: { folder: string; drawer: string }): CabinetMoveDecision {
  const current = cabinetOf(s, groupId)?.id;
  if ((current ?? null) === (cabinetId ?? null)) return { kind: 'none' };
  if ('blocked' in plan) return { kind: 'refuse', message: plan.blocked === 'owner' ? 'cabinetShare.ownerOnlyMove' : 'cabinetShare.conflictOthers' };
  if ('empty' in plan || !plan.shared) return { kind: 'run' };
  const params: Record<string, string> = { name: names.folder };
  if (!plan.keepOwnShare) params.folder = names.drawer;
  const d: CabinetMoveDecision = {
    kind: 'confirm',
    title: 'cabinetShare.leaveTitle',
    body: plan.keepOwnShare ? 'cabinetShare.leaveKeep' : 'cabinetShare.leaveBody',
    params,
    buttons: ['menu.cancel', 'cabinetShare.leaveConfirm'],
  };
  if (!plan.keepOwnShare && plan.stopChildShare) d.stopShare = plan.stopChildShare;
  return d;
}
