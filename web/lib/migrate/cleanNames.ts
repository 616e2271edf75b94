// One-time clean-up of automatic parts that an earlier version put into
// names: prefix words ("List - Shopping"), trailing numbers added to names
// made in a short window, and folder names repeated as list suffixes.
import type { AppState, Cabinet, Category, Group, SmartCard } from '../store/types';
import { isInboxList } from './listSteps';

export const NAME_CLEANUP_FLAG = 'nameCleanup111';
export const BACKUP_KEY = 'tallora.nameCleanup111.backup';

export type ChangeKind = 'list' | 'group' | 'cabinet' | 'folder';
export type ChangeWhy = 'prefix' | 'number' | 'parent' | 'copy';
export interface NameChange {
  kind: ChangeKind;
  id: string;
  field: string;
  before: string;
  after: string;
  why: ChangeWhy;
}

export const LIST_WORDS = ['רשימה', 'List', 'Lista', 'Список', 'قائمة', '清單', 'リスト'];
export const FOLDER_WORDS = ['אשכול', 'Field', 'Campo', 'Сфера', 'مجال', '領域', '分野'];
export const DRAWER_WORDS = ['תיק', 'Hub', 'Centro', 'Центр', 'مركز', '中心', 'ハブ'];

export const collapse = (s: string) => s.trim().replace(/\s+/g, ' ');
export const norm = (s: string) => collapse(s).toLowerCase();
const str = (v: unknown): string => (typeof v === 'string' ? v : '');

export function stripPrefix(name: string, words: readonly string[]): string | undefined {
  for (const w of words) {
    const head = `${w} - `;
    if (name.startsWith(head) && name.slice(head.length).trim() !== '') return name.slice(head.length);
  }
  return undefined;
}

export function stripNumber(name: string, exists: (rest: string) => boolean): string | undefined {
  const m = /^(.+) ([1-9][0-9]{0,2})$/.exec(collapse(name));
  return m && exists(m[1]) ? m[1] : undefined;
}

const FROM = Date.UTC(2024, 0, 1);
const UNTIL = Date.UTC(2030, 0, 1);
/** 2026-11-30 00:00 up to 2026-12-02 00:00 at UTC+2 */
const WINDOW_FROM = Date.UTC(2026, 10, 29, 22);
const WINDOW_UNTIL = Date.UTC(2026, 11, 1, 22);
/** 2026-12-04 00:00 at UTC+2 */
const SUFFIX_CUTOFF = Date.UTC(2026, 11, 3, 22);

export function idTime(id: unknown): number | undefined {
  if (typeof id !== 'string' || !/^[0-9a-z]{13,16}$/.test(id)) return undefined;
  const t = parseInt(id.slice(0, -6), 36);
  return t > FROM && t < UNTIL ? t : undefined;
}

export function inWindow(id: unknown): boolean {
  const t = idTime(id);
  return t !== undefined && t >= WINDOW_FROM && t < WINDOW_UNTIL;
}

/** name + " copy", " copy1" ... " copy999": the first one not taken. */
export function copyName(name: string, taken: (candidate: string) => boolean): string {
  const base = collapse(name);
  for (let i = 0; i < 1000; i++) {
    const candidate = collapse(`${base} copy${i === 0 ? '' : i}`);
    if (!taken(candidate)) return candidate;
  }
  return collapse(`${base} copy`);
}

const isKit = (g: Group) => !!g.builtinKey && g.builtinKey !== 'mine';

/** A folder's base name: a kit folder's suffix, else its suffix or its name. */
export function baseName(g: Group): string {
  if (isKit(g)) return collapse(str(g.suffix));
  return collapse(str(g.suffix) || str(g.name));
}

const fullName = (c: Category) => collapse([str(c.name), str(c.suffix)].filter((s) => s.trim() !== '').join(' '));

export function cleanAutoNames(state: AppState): { state: AppState; changes: NameChange[] } {
  const changes: NameChange[] = [];
  const lists = state.categories.map((c) => ({ ...c }));
  const groups = state.groups.map((g) => ({ ...g }));
  const cabinets = state.cabinets.map((k) => ({ ...k }));
  const cards = state.folders.map((f) => ({ ...f }));
  const changedLists = new Set<string>();
  const changedGroups = new Set<string>();
  const changedCabinets = new Set<string>();
  const changedCards = new Set<string>();

  const set = (
    kind: ChangeKind,
    rec: Record<string, unknown> & { id: string },
    field: string,
    after: string,
    why: ChangeWhy,
    mark: Set<string>,
  ) => {
    const before = str(rec[field]);
    if (before === after) return;
    changes.push({ kind, id: rec.id, field, before, after, why });
    if (after === '') delete rec[field];
    else rec[field] = after;
    mark.add(rec.id);
  };

  // Names as the document had them before this clean-up.
  const listNames = state.categories.map((c) => ({ id: c.id, name: norm(str(c.name)) })).filter((x) => x.name);
  const groupNames = state.groups.flatMap((g) =>
    [str(g.name), str(g.suffix)].filter((s) => s.trim() !== '').map((s) => ({ id: g.id, name: norm(s) })),
  );
  const otherNames = (id: string) =>
    new Set([...listNames, ...groupNames].filter((x) => x.id !== id).map((x) => x.name));

  const folderOf = (listId: string) => groups.find((g) => Array.isArray(g.listIds) && g.listIds.includes(listId));

  // 1. lists
  for (const c of lists) {
    if (isInboxList(c)) continue;
    const p = typeof c.name === 'string' ? stripPrefix(c.name, LIST_WORDS) : undefined;
    if (p !== undefined) set('list', c, 'name', p, 'prefix', changedLists);
    if (inWindow(c.id) && typeof c.name === 'string') {
      const others = otherNames(c.id);
      const n = stripNumber(c.name, (rest) => others.has(norm(rest)));
      if (n !== undefined) set('list', c, 'name', n, 'number', changedLists);
    }
    const suffix = str(c.suffix);
    if (c.defaultKey && suffix.trim() !== '') {
      const g = folderOf(c.id);
      const t = idTime(c.id);
      if (g && norm(suffix) === norm(baseName(g)) && (t === undefined || t < SUFFIX_CUTOFF)) {
        set('list', c, 'suffix', '', 'parent', changedLists);
      }
    }
  }

  // 2. folders
  for (const g of groups) {
    for (const field of ['name', 'suffix'] as const) {
      const p = typeof g[field] === 'string' ? stripPrefix(g[field] as string, FOLDER_WORDS) : undefined;
      if (p !== undefined) set('group', g, field, p, 'prefix', changedGroups);
    }
    const field = g.builtinKey === 'mine' ? 'suffix' : !g.builtinKey ? 'name' : undefined;
    if (field && inWindow(g.id) && typeof g[field] === 'string') {
      const others = otherNames(g.id);
      const n = stripNumber(g[field] as string, (rest) => others.has(norm(rest)));
      if (n !== undefined) set('group', g, field, n, 'number', changedGroups);
    }
  }

  // 3. drawers
  for (const k of cabinets) {
    const p = typeof k.name === 'string' ? stripPrefix(k.name, DRAWER_WORDS) : undefined;
    if (p !== undefined) set('cabinet', k, 'name', p, 'prefix', changedCabinets);
  }

  // 4. contact cards
  for (const f of cards) {
    if (!f.client || typeof f.name !== 'string' || f.name === '' || !inWindow(f.id)) continue;
    const others = new Set(state.folders.filter((o) => o.id !== f.id).map((o) => norm(str(o.name))));
    const n = stripNumber(f.name, (rest) => others.has(norm(rest)));
    if (n !== undefined) set('folder', f, 'name', n, 'number', changedCards);
  }

  // 5. clashes made by the steps above
  const userFolderNames = groups.filter((g) => !isKit(g)).map(baseName).filter(Boolean).map(norm);
  const listTaken = new Set([
    ...lists.filter((c) => !changedLists.has(c.id) && str(c.name).trim() !== '').map((c) => norm(fullName(c))),
    ...userFolderNames,
  ]);
  const named = lists
    .filter((c) => changedLists.has(c.id) && str(c.name).trim() !== '')
    .sort((a, b) => (Number(a.order) || 0) - (Number(b.order) || 0));
  for (const c of named) {
    const suffix = str(c.suffix).trim();
    const withSuffix = (name: string) => norm(suffix ? `${name} ${suffix}` : name);
    if (listTaken.has(norm(fullName(c)))) {
      set('list', c, 'name', copyName(str(c.name), (cand) => listTaken.has(withSuffix(cand))), 'copy', changedLists);
    }
    listTaken.add(norm(fullName(c)));
  }

  for (const g of groups) {
    const inside = lists.filter((c) => (g.listIds ?? []).includes(c.id) && c.defaultKey && str(c.name).trim() === '');
    for (const c of inside) {
      if (!changedLists.has(c.id)) continue;
      const clash = (suffix: string) =>
        inside.some((o) => o !== c && o.defaultKey === c.defaultKey && norm(str(o.suffix)) === norm(suffix));
      if (!clash(str(c.suffix))) continue;
      for (let i = 0; i < 1000; i++) {
        const suffix = `copy${i === 0 ? '' : i}`;
        if (!clash(suffix)) {
          set('list', c, 'suffix', suffix, 'copy', changedLists);
          break;
        }
      }
    }
  }

  const groupKey = (g: Group) => (isKit(g) ? `kit:${g.builtinKey}:${norm(str(g.suffix))}` : `name:${norm(baseName(g))}`);
  const groupTaken = new Set(groups.filter((g) => !changedGroups.has(g.id)).map(groupKey));
  for (const g of groups) {
    if (!changedGroups.has(g.id)) continue;
    if (groupTaken.has(groupKey(g))) {
      if (isKit(g)) {
        const name = copyName(str(g.suffix), (cand) => groupTaken.has(`kit:${g.builtinKey}:${norm(cand)}`));
        set('group', g, 'suffix', name, 'copy', changedGroups);
      } else {
        const field = str(g.suffix).trim() !== '' ? 'suffix' : 'name';
        const name = copyName(str(g[field]), (cand) => groupTaken.has(`name:${norm(cand)}`));
        set('group', g, field, name, 'copy', changedGroups);
      }
    }
    groupTaken.add(groupKey(g));
  }

  const byName = <T extends { id: string; name: string }>(recs: T[], changed: Set<string>, kind: ChangeKind) => {
    const taken = new Set(recs.filter((r) => !changed.has(r.id)).map((r) => norm(str(r.name))));
    for (const r of recs) {
      if (!changed.has(r.id)) continue;
      if (taken.has(norm(str(r.name)))) {
        set(kind, r as T & Record<string, unknown>, 'name', copyName(str(r.name), (cand) => taken.has(norm(cand))), 'copy', changed);
      }
      taken.add(norm(str(r.name)));
    }
  };
  byName<Cabinet>(cabinets, changedCabinets, 'cabinet');
  byName<SmartCard>(cards, changedCards, 'folder');

  if (changes.length === 0) return { state, changes };
  const pick = <T extends { id: string }>(orig: T[], copies: T[], changed: Set<string>) =>
    changed.size === 0 ? orig : copies;
  return {
    state: {
      ...state,
      categories: pick(state.categories, lists, changedLists),
      groups: pick(state.groups, groups, changedGroups),
      cabinets: pick(state.cabinets, cabinets, changedCabinets),
      folders: pick(state.folders, cards, changedCards),
    },
    changes,
  };
}

export interface BackupStore {
  /** Writes the value unless the key already holds one; may fail or be asynchronous. */
  putIfEmpty(key: string, value: string): void | Promise<void>;
}

/** Runs the clean-up the first time only; a failure leaves the names alone. */
export function runNameCleanupOnce(state: AppState, now: number, backup: BackupStore): AppState {
  if (state.settings?.[NAME_CLEANUP_FLAG]) return state;
  let next = state;
  try {
    const result = cleanAutoNames(state);
    next = result.state;
    if (result.changes.length > 0) {
      try {
        const pending = backup.putIfEmpty(BACKUP_KEY, JSON.stringify({ at: new Date(now).toISOString(), changes: result.changes }));
        if (pending && typeof pending.catch === 'function') pending.catch(() => {});
      } catch {
        // the backup is a courtesy; the clean-up stands without it
      }
    }
  } catch {
    next = state;
  }
  return { ...next, settings: { ...next.settings, [NAME_CLEANUP_FLAG]: new Date(now).toISOString() } };
}
