// Keeps the fixed shape of accounting cores: the store asks about every local
// change, and screens ask before offering an action on an item.
import type { AppState, Category, SmartCard, Task } from '../store/types';
import type { T } from '../store/names';
import { ACCT_WRITABLE_KEYS, acctCoreOf, acctOf, acctWritable, builtinTaxKey, isAcctBuiltin, isAcctCore, isGeneralSupplier, type AcctMode } from './cores';

type Rec = Record<string, unknown>;

const byId = <R extends { id: string }>(list: readonly R[] | undefined): Map<string, R> => {
  const m = new Map<string, R>();
  for (const r of list ?? []) if (r && typeof r.id === 'string') m.set(r.id, r);
  return m;
};

const fieldsOf = (r: object | undefined, fields: readonly string[]) => JSON.stringify(fields.map((f) => (r as Rec | undefined)?.[f] ?? null));
const changed = (a: object | undefined, b: object | undefined, fields: readonly string[]) => fieldsOf(a, fields) !== fieldsOf(b, fields);

const CABINET_FIELDS = ['name', 'groupIds', 'starred', 'archivedAt', 'builtinKey'];
const GROUP_FIELDS = ['name', 'listIds', 'pinIds', 'starred', 'pinned', 'pinnedAt', 'archivedAt', 'ownName', 'suffix', 'builtinKey'];
const LIST_FIELDS = ['name', 'acctKey', 'starred', 'pinned', 'pinnedAt', 'archivedAt', 'suffix', 'recurring', 'copyOf'];
const CARD_FIELDS = ['name', 'ownName', 'categoryId', 'starred', 'pinned', 'pinnedAt', 'archivedAt', 'acctKind'];
const FAV_KINDS = ['c', 'g', 'f', 'k'];

const isBuiltinCard = (c: SmartCard) => !!builtinTaxKey(c) || isGeneralSupplier(c);

function byList<R extends { id: string; categoryId: string }>(list: readonly R[] | undefined): Map<string, R[]> {
  const m = new Map<string, R[]>();
  for (const r of list ?? []) {
    if (!r) continue;
    const a = m.get(r.categoryId);
    if (a) a.push(r);
    else m.set(r.categoryId, [r]);
  }
  return m;
}

/**
 * The task reasons of a change that kept every task at its place in the
 * array (same id at each index, so nothing added or removed), by list; null
 * when the change did more and the tasks must be indexed. A writable list
 * refuses a task moved out of it, any other accounting list a task moved in.
 */
function inPlaceTaskReasons(
  before: readonly Task[] | undefined,
  after: readonly Task[] | undefined,
  lists: ReadonlySet<string>,
  writable: (listId: string) => boolean,
): Map<string, string> | null {
  if (!before || !after || before.length !== after.length) return null;
  const out = new Map<string, string>();
  for (let i = 0; i < before.length; i++) {
    const b = before[i];
    const a = after[i];
    if (b === a) continue;
    if (!b || !a || b.id !== a.id) return null;
    if (b.categoryId === a.categoryId) continue;
    if (lists.has(b.categoryId) && writable(b.categoryId) && !out.has(b.categoryId)) out.set(b.categoryId, 'moveTask:' + b.id);
    if (lists.has(a.categoryId) && !writable(a.categoryId) && !out.has(a.categoryId)) out.set(a.categoryId, 'newTask:' + a.categoryId);
  }
  return out;
}

/** The reason ("word:id") a change breaks an accounting core's shape, or null. */
export function acctGuardCheck(before: AppState, after: AppState): string | null {
  if (before === after) return null;
  const bLists = byId(before.categories);
  if (before.categories !== after.categories) {
    for (const l of after.categories ?? []) {
      if (bLists.has(l.id)) continue;
      if (l.acctKey && !acctCoreOf(after, l.id)) return 'newAcctListOutside:' + l.id;
      const src = l.copyOf ? bLists.get(l.copyOf) : undefined;
      if (src?.acctKey && acctCoreOf(before, src.id)) return 'duplicate:' + src.id;
    }
  }
  const cores = (before.cores ?? []).filter(isAcctCore);
  if (!cores.length) return null;

  const aCores = byId(after.cores);
  const bCabs = byId(before.cabinets);
  const aCabs = byId(after.cabinets);
  const bGroups = byId(before.groups);
  const aGroups = byId(after.groups);
  const aLists = byId(after.categories);
  const cardsSame = before.folders === after.folders;
  const tasksSame = before.tasks === after.tasks;
  const bCards = cardsSame ? null : byId(before.folders);
  const aCards = cardsSame ? null : byId(after.folders);
  const bCardsIn = cardsSame ? null : byList(before.folders);
  const aCardsIn = cardsSame ? null : byList(after.folders);
  // Tasks are many. An edit usually copies the array and replaces a few of
  // them in place: then only the replaced ones are looked at. Otherwise
  // index the tasks of the accounting lists of before.
  let bTasksIn: Map<string, Set<string>> | null = null;
  let aTasksIn: Map<string, Set<string>> | null = null;
  let aTaskIds: Set<string> | null = null;
  let inPlace: Map<string, string> | null = null;
  if (!tasksSame) {
    const lists = new Set<string>();
    for (const c of cores)
      for (const cid of c.cabinetIds ?? []) for (const gid of bCabs.get(cid)?.groupIds ?? []) for (const lid of bGroups.get(gid)?.listIds ?? []) lists.add(lid);
    inPlace = inPlaceTaskReasons(before.tasks, after.tasks, lists, (lid) => {
      const key = bLists.get(lid)?.acctKey;
      return !key || ACCT_WRITABLE_KEYS.includes(key);
    });
    const index = (tasks: readonly Task[] | undefined) => {
      const m = new Map<string, Set<string>>();
      for (const t of tasks ?? []) {
        if (!t || !lists.has(t.categoryId)) continue;
        const set = m.get(t.categoryId);
        if (set) set.add(t.id);
        else m.set(t.categoryId, new Set([t.id]));
      }
      return m;
    };
    if (!inPlace) {
      bTasksIn = index(before.tasks);
      aTasksIn = index(after.tasks);
    }
  }
  const stillThere = (id: string) => (aTaskIds ??= new Set((after.tasks ?? []).map((t) => t?.id))).has(id);

  for (const bc of cores) {
    const ac = aCores.get(bc.id);
    if (!ac) continue; // deleted as a whole
    const ba = acctOf(bc) ?? ({} as Rec);
    const aa = acctOf(ac) ?? ({} as Rec);
    if (changed(ba, aa, ['year', 'mode', 'period'])) return 'acctFields:' + bc.id;
    if (bc.name !== ac.name && (ba.nameAdd ?? null) === (aa.nameAdd ?? null)) return 'renameCore:' + bc.id;
    if (changed(bc, ac, ['cabinetIds', 'groupIds', 'listIds'])) return 'coreChildren:' + bc.id;
    for (const cid of bc.cabinetIds ?? []) {
      const bk = bCabs.get(cid);
      if (!bk) continue;
      const ak = aCabs.get(cid);
      if (!ak) return 'removeCabinet:' + cid;
      if (changed(bk, ak, CABINET_FIELDS)) return 'cabinet:' + cid;
      for (const gid of bk.groupIds ?? []) {
        const bg = bGroups.get(gid);
        if (!bg) continue;
        const ag = aGroups.get(gid);
        if (!ag) return 'removeGroup:' + gid;
        if (changed(bg, ag, GROUP_FIELDS)) return 'group:' + gid;
        for (const lid of bg.listIds ?? []) {
          const bl = bLists.get(lid);
          if (!bl) continue;
          const al = aLists.get(lid);
          if (!al) return 'removeList:' + lid;
          if (bl.acctKey && changed(bl, al, LIST_FIELDS)) return 'list:' + lid;
          const r = checkCards(lid) ?? checkTasks(bl);
          if (r) return r;
        }
      }
    }
  }

  function checkCards(lid: string): string | null {
    if (cardsSame) return null;
    for (const c of bCardsIn!.get(lid) ?? []) {
      const now = aCards!.get(c.id);
      if (now && now.categoryId !== lid) return 'moveCard:' + c.id;
      if (isBuiltinCard(c)) {
        if (!now) return 'removeTaxCard:' + c.id;
        if (changed(c, now, CARD_FIELDS)) return 'taxCard:' + c.id;
      }
    }
    for (const c of aCardsIn!.get(lid) ?? []) {
      const was = bCards!.get(c.id);
      if (!was && !c.acctKind) return 'newCard:' + c.id;
      if (was && was.categoryId !== lid) return 'moveCardIn:' + c.id;
    }
    return null;
  }

  function checkTasks(bl: Category): string | null {
    if (tasksSame) return null;
    if (inPlace) return inPlace.get(bl.id) ?? null;
    const was = bTasksIn!.get(bl.id);
    const now = aTasksIn!.get(bl.id);
    const writable = !bl.acctKey || ACCT_WRITABLE_KEYS.includes(bl.acctKey);
    if (writable) {
      // A task gone from the list but still present was moved out.
      for (const id of was ?? []) if (!now?.has(id) && stillThere(id)) return 'moveTask:' + id;
      return null;
    }
    for (const id of now ?? []) if (!was?.has(id)) return 'newTask:' + bl.id;
    return null;
  }

  const bs = before.settings ?? ({} as AppState['settings']);
  const as = after.settings ?? ({} as AppState['settings']);
  if (bs !== as) {
    for (const field of ['favOrder', 'favPins'] as const) {
      const had = new Set<string>((bs[field] as string[] | undefined) ?? []);
      for (const key of (as[field] as string[] | undefined) ?? []) {
        if (typeof key !== 'string' || had.has(key)) continue;
        const i = key.indexOf(':');
        if (i < 0 || !FAV_KINDS.includes(key.slice(0, i))) continue;
        if (isAcctBuiltin(before, key.slice(i + 1))) return 'fav:' + key;
      }
    }
  }
  return null;
}

/** before when the change is refused, else after. A failing check lets the change pass. */
export function acctGuard(before: AppState, after: AppState): AppState {
  try {
    return acctGuardCheck(before, after) ? before : after;
  } catch {
    return after;
  }
}

/** The plug-in form the record store calls. */
export function acctGuardPlugin(before: AppState, after: AppState): string | null {
  try {
    return acctGuardCheck(before, after);
  } catch {
    return null;
  }
}

export type AcctOperation = 'star' | 'pin' | 'delete' | 'rename' | 'move';

export function acctItemDenyReason(state: AppState, id: string, op: AcctOperation): 'builtin' | 'acct' | null {
  const core = acctCoreOf(state, id);
  if (!core) return null;
  if (core.id === id) return op === 'star' || op === 'pin' || op === 'delete' ? null : 'builtin';
  if ((state.tasks ?? []).some((t) => t.id === id)) return op === 'move' ? 'acct' : null;
  if (isAcctBuiltin(state, id)) return 'builtin';
  return op === 'rename' || op === 'delete' ? null : 'acct';
}

export const acctItemAllows = (state: AppState, id: string, op: AcctOperation) => !acctItemDenyReason(state, id, op);

export const acctCanAddTask = (state: AppState, listId: string) => acctWritable(state, listId);

export function acctCanHide(state: AppState, id: string): boolean {
  if (!acctCoreOf(state, id)) return false;
  if ((state.categories ?? []).some((l) => l.id === id)) return true;
  const card = (state.folders ?? []).find((c) => c.id === id);
  return !!card && !isGeneralSupplier(card);
}

const HOME_VARIANTS = ['coreType', 'coreInfo', 'setupTitle', 'readyDesc', 'decAsk', 'decMade'];

/** A bookkeeping screen text; home-mode cores read the household wording of some keys. */
export function acctText(t: T, key: string, mode: AcctMode | string | null | undefined, params?: Record<string, string | number>): string {
  const k = mode === 'home' && HOME_VARIANTS.includes(key) ? key + 'Home' : key;
  return t('x17acct.' + k, params);
}

export const hasAcctCore = (state: AppState) => (state.cores ?? []).some((c) => isAcctCore(c) && !c.archivedAt);
export const acctCoreIdOf = (state: AppState, id: string) => acctCoreOf(state, id)?.id;

// ---- registries filled by the accounting host

type Fn = (...args: never[]) => unknown;
function registry<F extends Fn>() {
  let fn: F | null = null;
  return {
    register(f: F | null): () => void {
      fn = f;
      return () => {
        if (fn === f) fn = null;
      };
    },
    get: () => fn,
  };
}

export type AcctRouteFn = (item: unknown, options?: unknown) => boolean | void;
const routeReg = registry<AcctRouteFn>();
export const registerAcctRoute = routeReg.register;
/** Hands an item to the bookkeeping host; false when there is none or it fails. */
export function routeToAcct(item: unknown, options?: unknown): boolean {
  const fn = routeReg.get();
  if (!fn) return false;
  try {
    return fn(item, options) !== false;
  } catch {
    return false;
  }
}

function passThrough<F extends (...args: never[]) => unknown>() {
  const reg = registry<F>();
  const call = (...args: Parameters<F>): ReturnType<F> | undefined => {
    const fn = reg.get();
    if (!fn) return undefined;
    try {
      return fn(...(args as never[])) as ReturnType<F>;
    } catch {
      return undefined;
    }
  };
  return [reg.register, call] as const;
}

export type AcctMovedFn = (...args: unknown[]) => unknown;
export const [registerAcctMoved, acctMoved] = passThrough<AcctMovedFn>();
export type AcctSnapFn = (...args: unknown[]) => unknown;
export const [registerAcctSnap, acctSnap] = passThrough<AcctSnapFn>();
export type AcctSoloFn = (...args: unknown[]) => unknown;
export const [registerAcctSolo, acctSolo] = passThrough<AcctSoloFn>();

// ---- the bookkeeping sheet

export type AcctSheet =
  | { kind: 'setup'; coreId?: string; year?: string; mode?: AcctMode }
  | { kind: 'classes'; coreId: string }
  | { kind: 'hidden'; coreId: string }
  | { kind: 'suppliers'; coreId: string; edit?: unknown }
  | { kind: 'supplierDocs'; coreId: string; folderId: string };

let sheet: AcctSheet | null = null;
const sheetListeners = new Set<(s: AcctSheet | null) => void>();
function setSheet(s: AcctSheet | null): void {
  sheet = s;
  for (const l of [...sheetListeners]) l(s);
}
export const openAcct = (s: AcctSheet) => setSheet(s);
export const closeAcct = () => setSheet(null);
export const acctSheet = () => sheet;
export function subscribeAcct(listener: (s: AcctSheet | null) => void): () => void {
  sheetListeners.add(listener);
  return () => sheetListeners.delete(listener);
}
/** Opens the setup sheet for a new accounting core. */
export function tryNewAcct(_t: T, _state: AppState, mode: AcctMode, year?: string): boolean {
  openAcct({ kind: 'setup', year, mode });
  return true;
}

