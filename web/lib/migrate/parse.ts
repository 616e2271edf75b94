// Turns a stored document of any earlier version into the current one:
// version steps, then the normalisers that run at every load, then the
// one-time name clean-up. Throws when the text is not a readable document.
import { newId } from '../store/ids';
import { DEFAULT_SETTINGS, STATE_VERSION, initialState } from '../store/initial';
import type { AppState, Category, Group, SmartCard } from '../store/types';
import { purgeOld } from '../trash';
import { translate } from '../i18n/state';
import { deviceLanguage, isReady } from '../i18n/languages';
import { isInboxList, runListSteps } from './listSteps';
import { removeFolders } from './removeFolders';
import { runNameCleanupOnce, type BackupStore } from './cleanNames';

type Rec = Record<string, unknown>;

export const RESET_BACKUP_MS = 86_400_000;

export interface ParseDeps {
  now?: () => number;
  /** Text of a key in a language; the real lookup by default. */
  translate?: (lang: string, key: string) => string;
  deviceLanguage?: () => string;
  backup?: BackupStore;
  random?: () => number;
}

/** Backup store over local storage; any failure is ignored by the caller. */
export const localBackup: BackupStore = {
  putIfEmpty(key, value) {
    if (typeof localStorage === 'undefined') return;
    if (localStorage.getItem(key) === null) localStorage.setItem(key, value);
  },
};

const isRec = (v: unknown): v is Rec => typeof v === 'object' && v !== null && !Array.isArray(v);

/** A stored collection: only its record objects; a missing one is empty. */
function records<T>(v: unknown): T[] | undefined {
  return Array.isArray(v) ? (v.filter(isRec) as T[]) : undefined;
}

const num = (v: unknown) => (typeof v === 'number' && Number.isFinite(v) ? v : 0);

function without<T extends object>(o: T, ...fields: string[]): T {
  if (!fields.some((f) => Object.prototype.hasOwnProperty.call(o, f))) return o;
  const copy = { ...o } as Rec;
  for (const f of fields) delete copy[f];
  return copy as T;
}

/** Folders by order; each list stays only in the first folder that holds it. */
function normaliseGroups(stored: Group[], inboxId: string | undefined): Group[] {
  const kept = new Set<string>();
  return [...stored]
    .sort((a, b) => num(a.order) - num(b.order))
    .map((g) => {
      const listIds = (Array.isArray(g.listIds) ? g.listIds : []).filter(
        (id) => typeof id === 'string' && id !== inboxId && !kept.has(id),
      );
      for (const id of listIds) kept.add(id);
      let next: Group = { ...g, listIds };
      if (!g.builtinKey) next = { ...next, builtinKey: 'mine', suffix: g.suffix ? g.suffix : g.name };
      return next;
    });
}

export const PROJECT_KIT_LISTS: ReadonlyArray<readonly [string, string]> = [
  ['purchasing', 'cart'],
  ['econTrack', 'calculator'],
  ['general', 'list'],
];

/** Project folders get the kit lists they lack, locked in the folder. */
export function fillProjectKits(state: AppState, now: number, random?: () => number): AppState {
  let lists = state.categories;
  let changed = false;
  const groups = state.groups.map((g) => {
    if (g.builtinKey !== 'project') return g;
    const inside = lists.filter((c) => g.listIds.includes(c.id));
    let next = g;
    for (const [type, icon] of PROJECT_KIT_LISTS) {
      if (inside.some((c) => c.defaultKey === type)) continue;
      const order = (lists.length ? Math.min(...lists.map((c) => num(c.order))) : 0) - 1;
      let id = newId(now, random);
      while (lists.some((c) => c.id === id)) id = newId(now, random);
      const list: Category = { id, defaultKey: type, icon, onHome: false, order };
      lists = [...lists, list];
      next = { ...next, listIds: [...next.listIds, id], lockedIds: [...(next.lockedIds ?? []), id] };
      changed = true;
    }
    return next;
  });
  return changed ? { ...state, categories: lists, groups } : state;
}

export function purgeReset(state: AppState, now: number): AppState {
  const rb = state.resetBackup;
  if (!rb) return state;
  const at = Date.parse(String(rb.at));
  return Number.isFinite(at) && now >= at + RESET_BACKUP_MS ? without(state, 'resetBackup') : state;
}

/** Reads and migrates a stored document; throws when it cannot be read. */
export function parse(raw: string, deps: ParseDeps = {}): AppState {
  const now = (deps.now ?? Date.now)();
  const tr = deps.translate ?? ((lang: string, key: string) => translate(lang, key));
  const stored: unknown = JSON.parse(raw);
  if (!isRec(stored)) throw new Error('stored document is not an object');

  const F = initialState();
  const version = typeof stored.version === 'number' && Number.isFinite(stored.version) ? stored.version : undefined;
  const storedSettings = isRec(stored.settings) ? stored.settings : {};
  const lang = isReady(storedSettings.language) ? storedSettings.language : (deps.deviceLanguage ?? deviceLanguage)();

  const tasks = records<Rec>(stored.tasks) ?? [];
  const cards = records<SmartCard>(stored.folders) ?? [];
  const storedGroups = records<Group>(stored.groups) ?? [];
  let L = runListSteps({
    version,
    lists: records<Category>(stored.categories) ?? F.categories,
    tasks,
    cards,
    groups: storedGroups,
    typeName: (key) => tr(lang, `defaultCategories.${key}`),
  });
  // A document without its inbox would leave nowhere for new tasks.
  if (!L.some(isInboxList)) L = [F.categories[0], ...L];
  const inboxId = L.find(isInboxList)?.id;

  const collection = <T>(name: keyof AppState, fallback: T[]): T[] => records<T>(stored[name]) ?? fallback;
  let state: AppState = {
    ...F,
    ...(stored as Partial<AppState>),
    version: STATE_VERSION,
    categories: L,
    groups: normaliseGroups(storedGroups, inboxId),
    folders: cards.map((c) => without(c, 'onHome', 'alsoIn')),
    cabinets: collection('cabinets', F.cabinets),
    tasks: collection('tasks', F.tasks),
    contactGroups: collection('contactGroups', []),
    entries: collection('entries', []),
    suppliers: collection('suppliers', []),
    journal: collection('journal', []),
    trash: collection('trash', []),
    settings: { ...DEFAULT_SETTINGS, ...storedSettings } as AppState['settings'],
  };
  if (Array.isArray(stored.cores)) state.cores = records(stored.cores);
  state = purgeOld(state, now);
  state = removeFolders(state);
  state = runNameCleanupOnce(state, now, deps.backup ?? localBackup);
  state = purgeReset(state, now);
  if (version === undefined || version < 14) state = fillProjectKits(state, now, deps.random);
  return state;
}
