// The ready-made suggestions: the list types, folder kits and core types a
// user adds with one press, and the operations behind the add buttons. The
// screens ask the questions (folder, suffix, bookkeeping mode); these decide
// what is allowed and make the change.

import { MULTI_MAX } from '../store/initial';
import { MAX_SUFFIX_CHARS, type NameContext, collapse, listNameInUse, normName, suffixTooLong } from '../store/names';
import type { AppState, Category, Group } from '../store/types';
import { type Refusal, byId, newId, patchIn } from '../organizer/common';
import { BUILTIN_GROUPS, LIST_ICONS, LIST_TYPES, UNLIMITED_KEYS, kitLists } from '../organizer/listTypes';
import { addKitGroup, addListRecord, cabinetOf, coursesBlock, joinBlock, moveGroupToCabinet, moveToGroupAt } from '../organizer/hierarchy';
import { multiBlock } from '../organizer/lists';

export { MULTI_MAX };

export const ECON_TYPE = 'econTrack';
export type FinanceMode = 'business' | 'personal';
/** The rows of the mode sheet; each is labelled with the text "finance.mode." + mode. */
export const FINANCE_MODES: readonly { mode: FinanceMode; icon: string }[] = [
  { mode: 'business', icon: 'briefcase' },
  { mode: 'personal', icon: 'home' },
];

export interface ReadyType {
  key: string;
  icon: string;
  title: string;
  desc: string;
  done: string;
}

export interface ReadyKit extends ReadyType {
  lists: string[];
}

/** List types offered: every type but the single-card ones. */
export function readyListTypes(): ReadyType[] {
  return LIST_TYPES.filter((t) => t.kind !== 'single' && !UNLIMITED_KEYS.includes(t.key)).map((t) => ({
    key: t.key,
    icon: t.icon,
    title: 'defaultCategories.' + t.key,
    desc: 'listTypes.' + t.key + '.desc',
    done: listDoneKey(t.key),
  }));
}

/** Folder kits offered: every kit but the empty one (that is the new-folder dialog). */
export function readyKits(): ReadyKit[] {
  return BUILTIN_GROUPS.filter((g) => g.key !== 'empty').map((g) => ({
    key: g.key,
    icon: g.icon,
    lists: [...g.lists],
    title: 'builtinGroups.' + g.key + '.name',
    desc: 'builtinGroups.' + g.key + '.desc',
    done: kitDoneKey(g.key),
  }));
}

export const listDoneKey = (type: string) => 'sug:' + type;
export const kitDoneKey = (kit: string) => 'grp:' + kit;
export const CORE_DONE_KEYS = { business: 'core:acct', home: 'core:home', empty: 'core:empty' } as const;
export const EMPTY_KIT_DONE_KEY = 'grp:empty';

// ---- in use ----

export const typeInUse = (s: AppState, type: string) => s.categories.filter((l) => l.defaultKey === type).length;
export const kitInUse = (s: AppState, kit: string) => (s.groups ?? []).filter((g) => g.builtinKey === kit).length;

export interface InUseRow {
  groupId: string;
  count: number;
}

/** The folders holding lists of the type, in folder order, with how many each holds. */
export function typeInUseRows(s: AppState, type: string): InUseRow[] {
  const rows: InUseRow[] = [];
  const groups = [...(s.groups ?? [])].sort((a, b) => (a.order ?? 0) - (b.order ?? 0));
  for (const g of groups) {
    const count = g.listIds.filter((id) => byId(s.categories, id)?.defaultKey === type).length;
    if (count > 0) rows.push({ groupId: g.id, count });
  }
  return rows;
}

/** One line of the in-use popup: a bullet, the folder name, and "×n" when more than one. */
export function inUseLine(folderName: string, count: number): string {
  return '• ' + folderName + (count > 1 ? '  ×' + count : '');
}

// ---- the suffix ----

export interface SuffixCheck {
  /** Translation key of the error, when refused. */
  error?: string;
  suffix: string;
  /** The full name is already used: allowed, with the store's duplicate notice. */
  duplicate?: boolean;
}

export interface SuffixRules {
  base: string;
  /** The full name is taken. */
  inUse?: (name: string) => boolean;
  /** A message key when the full name may not be used. */
  blocked?: (name: string) => string | null | undefined;
  /** The name is the suffix alone (a new personal folder). */
  bare?: boolean;
}

export const SUFFIX_RULE_ERROR = 'x96.nameRule';
export const SUFFIX_MAX_CHARS = MAX_SUFFIX_CHARS;

export const suffixName = (base: string, suffix: string) => collapse(base + ' ' + suffix);

/** Normalises a typed suffix and checks it: word and length rules, then blocked names; a duplicate is only flagged. */
export function checkSuffix(text: string, rules: SuffixRules): SuffixCheck {
  const suffix = collapse(text);
  if (suffixTooLong(suffix)) return { error: SUFFIX_RULE_ERROR, suffix };
  const full = rules.bare ? suffix : suffixName(rules.base, suffix);
  const blocked = rules.blocked?.(full);
  if (blocked) return { error: blocked, suffix };
  return rules.inUse?.(full) ? { suffix, duplicate: true } : { suffix };
}

/** Whether a name is used by a list of the folder, for the suffix dialog's blocked check. */
export function nameInFolder(s: AppState, groupId: string, name: string, listName: (l: Category) => string): boolean {
  const g = byId(s.groups, groupId);
  if (!g) return false;
  const n = normName(name);
  return g.listIds.some((id) => {
    const l = byId(s.categories, id);
    return !!l && normName(listName(l)) === n;
  });
}

// ---- adding a list type ----

export interface AddListOptions {
  type: string;
  groupId: string;
  suffix?: string;
  /** A typed name from a drop; pass it only when it differs from the default name. */
  name?: string;
  financeMode?: FinanceMode;
  /** Place beside this list of the folder (a drop on a slot). */
  beside?: { listId: string; after?: boolean };
  id?: string;
}

export type AddResult = { state: AppState; id: string; done: string } | { refusal: Refusal };

/** Why the type cannot go into the folder: the cap of 30, or the folder's courses rule. */
export function addListBlock(s: AppState, type: string, groupId?: string): Refusal | null {
  const cap = multiBlock(s, type);
  if (cap) return cap;
  if (!groupId) return null;
  const g = byId(s.groups, groupId);
  return g ? coursesBlock(s, type, g.listIds, g.builtinKey) : null;
}

/** Folders in their order, each with the rule that keeps the type out (if any), for the folder picker. */
export function folderChoices(s: AppState, type: string): { group: Group; block: Refusal | null }[] {
  return [...(s.groups ?? [])]
    .sort((a, b) => (a.order ?? 0) - (b.order ?? 0))
    .map((g) => ({ group: g, block: coursesBlock(s, type, g.listIds, g.builtinKey) }));
}

export function addSuggestedList(s: AppState, o: AddListOptions): AddResult {
  if (!LIST_TYPES.some((t) => t.key === o.type && t.kind !== 'single')) return { refusal: { refused: true, reason: 'unknownType', message: 'rules.cannotTitle' } };
  if (!byId(s.groups, o.groupId)) return { refusal: { refused: true, reason: 'noFolder', message: 'rules.cannotTitle' } };
  const block = addListBlock(s, o.type, o.groupId);
  if (block) return { refusal: block };
  const id = o.id ?? newId();
  const name = collapse(o.name);
  let out = addListRecord(s, { id, defaultKey: o.type, icon: LIST_ICONS[o.type] ?? 'list', name: name || undefined });
  const suffix = collapse(o.suffix);
  if (suffix) out = patchIn(out, 'categories', id, (l) => ({ ...l, suffix }));
  if (o.type === ECON_TYPE && o.financeMode) {
    const mode = o.financeMode;
    out = patchIn(out, 'categories', id, (l) => ({ ...l, financeMode: mode }));
  }
  out = moveToGroupAt(out, id, o.groupId, o.beside?.listId, o.beside?.after ?? false);
  return { state: out, id, done: listDoneKey(o.type) };
}

// ---- folder kits ----

export interface AddKitOptions {
  kit: string;
  suffix?: string;
  name?: string;
  cabinetId?: string;
  id?: string;
  makeId?: () => string;
}

export function addKitBlock(s: AppState, kit: string): Refusal | null {
  if (kitInUse(s, kit) < MULTI_MAX) return null;
  return { refused: true, reason: 'multiFull', message: 'business.maxGroup', params: { max: MULTI_MAX } };
}

export function addSuggestedKit(s: AppState, o: AddKitOptions): AddResult {
  if (!readyKits().some((k) => k.key === o.kit)) return { refusal: { refused: true, reason: 'unknownKit', message: 'rules.cannotTitle' } };
  const block = addKitBlock(s, o.kit);
  if (block) return { refusal: block };
  if (o.cabinetId && !byId(s.cabinets, o.cabinetId)) return { refusal: { refused: true, reason: 'noDrawer', message: 'rules.cannotTitle' } };
  const id = o.id ?? newId();
  let out = addKitGroup(s, id, o.kit, collapse(o.suffix), kitLists(o.kit), LIST_ICONS, collapse(o.name), o.makeId);
  if (o.cabinetId) out = moveGroupToCabinet(out, id, o.cabinetId);
  return { state: out, id, done: kitDoneKey(o.kit) };
}

// ---- filling a new folder ----

export const FILL_RECENT_COUNT = 10;

/** Moves the checked lists into the new folder; the first list the join rule refuses stops it. */
export function fillFolder(s: AppState, groupId: string, listIds: readonly string[]): { state: AppState; refusal?: Refusal } {
  let out = s;
  for (const id of listIds) {
    const r = joinBlock(out, groupId, id);
    if (r) return { state: s, refusal: r };
    out = moveToGroupAt(out, id, groupId);
  }
  return { state: out };
}

export const drawerOfFolder = (s: AppState, groupId: string) => cabinetOf(s, groupId)?.id;

/** The bookkeeping list asks its mode first, so it is added by press only. */
export const canDragType = (type: string) => type !== ECON_TYPE;

/** Whether adding the type under its default name would repeat a list name (then a suffix is asked). */
export function defaultNameTaken(ctx: NameContext, type: string): boolean {
  return listNameInUse(ctx.t('defaultCategories.' + type), null, ctx);
}
