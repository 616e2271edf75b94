// Trash entries: deleted records kept whole for 30 days so they can be put
// back. Every function is pure: it returns a new document, or the same one
// when nothing changed.
import { newTrashId, nowIso } from '../store/ids';
import type {
  AppState,
  Category,
  ContactGroup,
  Core,
  Group,
  JournalEntry,
  ListBundle,
  SmartCard,
  Task,
  TrashEntry,
} from '../store/types';

export const TRASH_DAYS = 30;
const DAY_MS = 86_400_000;
const KEEP_MS = TRASH_DAYS * DAY_MS;

/** List types whose lists go into the trash with their folder. */
export const GROUP_TAKES_TYPES: ReadonlySet<string> = new Set([
  'clients', 'leads', 'patients', 'newClient', 'newPatient', 'newLead',
  'marketing', 'purchasing', 'courses', 'shopping', 'general', 'econTrack',
]);

export interface Clock {
  now?: number;
  random?: () => number;
}

/** Whole days left before the entry is purged; 0 when its time is up or unreadable. */
export function daysLeft(entry: Pick<TrashEntry, 'deletedAt'>, now: number = Date.now()): number {
  const at = Date.parse(String(entry?.deletedAt));
  if (!Number.isFinite(at)) return 0;
  return Math.max(0, Math.ceil((at + KEEP_MS - now) / DAY_MS));
}

/** Drops the entries with no day left; the same document when none was dropped. */
export function purgeOld<S extends Pick<AppState, 'trash'>>(state: S, now: number = Date.now()): S {
  const trash = state.trash ?? [];
  const kept = trash.filter((e) => daysLeft(e, now) > 0);
  return kept.length === trash.length ? state : { ...state, trash: kept };
}

function entry(kind: string, title: string, clock: Clock, payload: Partial<TrashEntry>): TrashEntry {
  const now = clock.now ?? Date.now();
  return { id: newTrashId(now, clock.random), deletedAt: nowIso(now), kind, title, ...payload };
}

function withEntry(state: AppState, e: TrashEntry, changes: Partial<AppState>): AppState {
  return { ...state, ...changes, trash: [e, ...(state.trash ?? [])] };
}

function folderHolds(g: Group, listId: string) {
  return Array.isArray(g.listIds) && g.listIds.includes(listId);
}

interface Taken {
  bundle: ListBundle;
  cardIds: Set<string>;
  taskIds: Set<string>;
  noteIds: Set<string>;
  groupIds: Set<string>;
  entryIds: Set<string>;
}

/** The records of one list that go into the trash with it. */
function takeList(state: AppState, list: Category, groupIds: string[]): Taken {
  const folders = state.folders.filter((c) => c.categoryId === list.id && !c.archivedAt);
  const cardIds = new Set(folders.map((c) => c.id));
  const archivedCards = new Set(state.folders.filter((c) => c.categoryId === list.id && c.archivedAt).map((c) => c.id));
  const tasks = state.tasks.filter(
    (t) => t.categoryId === list.id && !t.archivedAt && !(t.folderId && archivedCards.has(t.folderId)),
  );
  const contactGroups = state.contactGroups.filter((g) => g.categoryId === list.id);
  const entries = state.entries.filter((e) => e.listId === list.id);
  const journal = state.journal.filter((j) => j.folderId !== undefined && cardIds.has(j.folderId));
  return {
    bundle: { category: list, folders, contactGroups, entries, tasks, groupIds, journal },
    cardIds,
    taskIds: new Set(tasks.map((t) => t.id)),
    noteIds: new Set(journal.map((j) => j.id)),
    groupIds: new Set(contactGroups.map((g) => g.id)),
    entryIds: new Set(entries.map((e) => e.id)),
  };
}

function withoutTaken(state: AppState, taken: Taken[], listIds: Set<string>): Partial<AppState> {
  const has = (sets: (t: Taken) => Set<string>, id: string) => taken.some((t) => sets(t).has(id));
  return {
    categories: state.categories.filter((c) => !listIds.has(c.id)),
    folders: state.folders.filter((c) => !has((t) => t.cardIds, c.id)),
    tasks: state.tasks.filter((t) => !has((x) => x.taskIds, t.id)),
    contactGroups: state.contactGroups.filter((g) => !has((t) => t.groupIds, g.id)),
    entries: state.entries.filter((e) => !has((t) => t.entryIds, e.id)),
    journal: state.journal.filter((j) => !has((t) => t.noteIds, j.id)),
  };
}

export function trashList(state: AppState, listId: string, title: string, clock: Clock = {}): AppState {
  const list = state.categories.find((c) => c.id === listId);
  if (!list) return state;
  const groupIds = state.groups.filter((g) => folderHolds(g, listId)).map((g) => g.id);
  const taken = takeList(state, list, groupIds);
  const rest = withoutTaken(state, [taken], new Set([listId]));
  const groups = state.groups.map((g) =>
    folderHolds(g, listId) ? { ...g, listIds: g.listIds.filter((id) => id !== listId) } : g,
  );
  return withEntry(state, entry('list', title, clock, { list: taken.bundle }), { ...rest, groups });
}

export function trashGroup(state: AppState, folderId: string, title: string, clock: Clock = {}): AppState {
  const group = state.groups.find((g) => g.id === folderId);
  if (!group) return state;
  const others = state.groups.filter((g) => g.id !== folderId);
  const taken: Taken[] = [];
  const listIds = new Set<string>();
  for (const id of group.listIds ?? []) {
    const list = state.categories.find((c) => c.id === id);
    if (!list || listIds.has(id)) continue;
    if (!list.defaultKey || !GROUP_TAKES_TYPES.has(list.defaultKey)) continue;
    if (list.archivedAt || others.some((g) => folderHolds(g, id))) continue;
    taken.push(takeList(state, list, [folderId]));
    listIds.add(id);
  }
  const rest = withoutTaken(state, taken, listIds);
  return withEntry(state, entry('group', title, clock, { group, groupLists: taken.map((t) => t.bundle) }), {
    ...rest,
    groups: others,
  });
}

export function trashFolder(state: AppState, cardId: string, title: string, clock: Clock = {}): AppState {
  const card = state.folders.find((c) => c.id === cardId);
  if (!card) return state;
  const tasks = state.tasks.filter((t) => t.folderId === cardId && !t.archivedAt);
  const journal = state.journal.filter((j) => j.folderId === cardId);
  const taskIds = new Set(tasks.map((t) => t.id));
  return withEntry(state, entry('folder', title, clock, { folder: { folder: card, tasks, journal } }), {
    folders: state.folders.filter((c) => c.id !== cardId),
    tasks: state.tasks.filter((t) => !taskIds.has(t.id)),
    journal: state.journal.filter((j) => j.folderId !== cardId),
  });
}

export function trashContactGroup(state: AppState, groupId: string, clock: Clock = {}): AppState {
  const group = state.contactGroups.find((g) => g.id === groupId);
  if (!group) return state;
  const folderIds = state.folders.filter((c) => c.contactGroupId === groupId).map((c) => c.id);
  const folders = state.folders.map((c) => (c.contactGroupId === groupId ? dropField(c, 'contactGroupId') : c));
  return withEntry(state, entry('contactGroup', group.name, clock, { contactGroup: { group, folderIds } }), {
    contactGroups: state.contactGroups.filter((g) => g.id !== groupId),
    folders,
  });
}

export function trashTasks(state: AppState, taskIds: readonly string[], title: string, clock: Clock = {}): AppState {
  const ids = new Set(taskIds);
  const tasks = state.tasks.filter((t) => ids.has(t.id));
  if (tasks.length === 0) return state;
  return withEntry(state, entry('tasks', title, clock, { tasks }), {
    tasks: state.tasks.filter((t) => !ids.has(t.id)),
  });
}

export function trashEvent(state: AppState, eventId: string, clock: Clock = {}): AppState {
  const event = state.journal.find((j) => j.id === eventId);
  if (!event) return state;
  const title = String(event.text ?? event.title ?? '').split('\n')[0];
  return withEntry(state, entry('event', title, clock, { event }), {
    journal: state.journal.filter((j) => j.id !== eventId),
  });
}

/** Records a deleted clock item; the clock stores themselves belong to the clock screens. */
export function trashClock(state: AppState, title: string, item: NonNullable<TrashEntry['clock']>, clock: Clock = {}): AppState {
  return withEntry(state, entry('clock', title, clock, { clock: item }), {});
}

export function deleteForever(state: AppState, entryId: string): AppState {
  const trash = state.trash.filter((e) => e.id !== entryId);
  return trash.length === state.trash.length ? state : { ...state, trash };
}

export function emptyTrash(state: AppState): AppState {
  return state.trash.length === 0 ? state : { ...state, trash: [] };
}

// ---------------------------------------------------------------- restore

export type RestoreIssue =
  | { problem: 'needList'; name?: string }
  | { problem: 'needFolder'; name?: string }
  | { problem: 'partial' };

export interface RestoreResult {
  state: AppState;
  issue?: RestoreIssue;
}

export interface RestoreHooks {
  /** Restores an accounting core with its bundle; reports the file ids it brought back. */
  restoreAccountingCore?: (state: AppState, entry: TrashEntry) => { state: AppState; fileIds?: string[] };
}

function dropField<T extends object>(o: T, field: string): T {
  if (!Object.prototype.hasOwnProperty.call(o, field)) return o;
  const copy = { ...o } as Record<string, unknown>;
  delete copy[field];
  return copy as T;
}

/** Appends records, replacing any that carry the same id so no id is held twice. */
function putAll<T extends { id: string }>(list: readonly T[], add: readonly T[]): T[] {
  if (add.length === 0) return list as T[];
  const ids = new Set(add.map((r) => r.id));
  return [...list.filter((r) => !ids.has(r.id)), ...add];
}

function withoutEntry(state: AppState, entryId: string): AppState {
  return { ...state, trash: state.trash.filter((e) => e.id !== entryId) };
}

/** Title of the trash entry that holds the list, if any. */
function trashedListTitle(state: AppState, listId: string): string | undefined {
  for (const e of state.trash) {
    if (e.kind === 'list' && e.list?.category?.id === listId) return e.title;
    if (e.kind === 'group' && e.groupLists?.some((b) => b.category?.id === listId)) return e.title;
    if (e.kind === 'core' && e.coreBundle?.lists?.some((b) => b.category?.id === listId)) return e.title;
  }
  return undefined;
}

function trashedCardTitle(state: AppState, cardId: string): string | undefined {
  for (const e of state.trash) {
    if (e.kind === 'folder' && e.folder?.folder?.id === cardId) return e.title;
    if (e.kind === 'list' && e.list?.folders?.some((c) => c.id === cardId)) return e.title;
  }
  return undefined;
}

function isTrashedCard(state: AppState, cardId: string): boolean {
  return trashedCardTitle(state, cardId) !== undefined;
}

function restoreBundle(state: AppState, b: ListBundle): AppState {
  const list = b.category;
  const groups = state.groups.map((g) =>
    (b.groupIds ?? []).includes(g.id) && !folderHolds(g, list.id) ? { ...g, listIds: [...(g.listIds ?? []), list.id] } : g,
  );
  return {
    ...state,
    categories: putAll(state.categories, [list]),
    folders: putAll(state.folders, b.folders ?? []),
    contactGroups: putAll(state.contactGroups, b.contactGroups ?? []),
    entries: putAll(state.entries, b.entries ?? []),
    tasks: putAll(state.tasks, b.tasks ?? []),
    journal: putAll(state.journal, b.journal ?? []),
    groups,
  };
}

function restoreGroup(state: AppState, e: TrashEntry): AppState {
  const group = e.group as Group;
  let s: AppState = { ...state, groups: putAll(state.groups, [{ ...group, listIds: [] }]) };
  for (const b of e.groupLists ?? []) s = restoreBundle(s, b);
  const exists = new Set(s.categories.map((c) => c.id));
  const inOther = new Set(s.groups.filter((g) => g.id !== group.id).flatMap((g) => g.listIds ?? []));
  const listIds = (group.listIds ?? []).filter((id) => exists.has(id) && !inOther.has(id));
  s = { ...s, groups: s.groups.map((g) => (g.id === group.id ? { ...g, listIds } : g)) };
  return s;
}

function restoreCard(state: AppState, e: TrashEntry): RestoreResult {
  const { folder: card, tasks = [], journal = [] } = e.folder!;
  if (!state.categories.some((c) => c.id === card.categoryId)) {
    return { state, issue: { problem: 'needList', name: trashedListTitle(state, card.categoryId) } };
  }
  let back: SmartCard = card;
  if (back.contactGroupId && !state.contactGroups.some((g) => g.id === back.contactGroupId)) {
    back = dropField(back, 'contactGroupId');
  }
  if (Array.isArray(back.alsoIn)) {
    const lists = new Set(state.categories.map((c) => c.id));
    back = { ...back, alsoIn: back.alsoIn.filter((id) => lists.has(id)) };
  }
  const s = withoutEntry(state, e.id);
  return {
    state: {
      ...s,
      folders: putAll(s.folders, [back]),
      tasks: putAll(s.tasks, tasks),
      journal: putAll(s.journal, journal),
    },
  };
}

function restoreContactGroup(state: AppState, e: TrashEntry): RestoreResult {
  const { group, folderIds = [] } = e.contactGroup!;
  if (!state.categories.some((c) => c.id === group.categoryId)) {
    return { state, issue: { problem: 'needList', name: trashedListTitle(state, group.categoryId) } };
  }
  const ids = new Set(folderIds);
  const s = withoutEntry(state, e.id);
  return {
    state: {
      ...s,
      contactGroups: putAll(s.contactGroups, [group as ContactGroup]),
      folders: s.folders.map((c) => (ids.has(c.id) && !c.contactGroupId ? { ...c, contactGroupId: group.id } : c)),
    },
  };
}

function restoreTasks(state: AppState, e: TrashEntry): RestoreResult {
  const lists = new Set(state.categories.map((c) => c.id));
  const cards = new Set(state.folders.map((c) => c.id));
  const passed: Task[] = [];
  const failed: Task[] = [];
  let first: RestoreIssue | undefined;
  for (const task of e.tasks ?? []) {
    let issue: RestoreIssue | undefined;
    let back: Task = task;
    if (!lists.has(task.categoryId)) {
      issue = { problem: 'needList', name: trashedListTitle(state, task.categoryId) };
    } else if (task.folderId && !cards.has(task.folderId)) {
      if (isTrashedCard(state, task.folderId)) issue = { problem: 'needFolder', name: trashedCardTitle(state, task.folderId) };
      else back = dropField(task, 'folderId');
    }
    if (issue) {
      failed.push(task);
      first ??= issue;
    } else passed.push(back);
  }
  if (passed.length === 0) return { state, issue: first };
  const tasks = putAll(state.tasks, passed);
  if (failed.length === 0) return { state: { ...withoutEntry(state, e.id), tasks } };
  return {
    state: { ...state, tasks, trash: state.trash.map((x) => (x.id === e.id ? { ...x, tasks: failed } : x)) },
    issue: { problem: 'partial' },
  };
}

function restoreCore(state: AppState, e: TrashEntry, hooks: RestoreHooks): AppState {
  if (e.coreBundle && hooks.restoreAccountingCore) {
    return hooks.restoreAccountingCore(withoutEntry(state, e.id), e).state;
  }
  let s = withoutEntry(state, e.id);
  const core = e.core as Core;
  if (e.coreBundle) {
    // Without the accounting rules, put the bundle back as plain records.
    s = { ...s, cabinets: putAll(s.cabinets, e.coreBundle.cabinets ?? []), groups: putAll(s.groups, e.coreBundle.groups ?? []) };
    for (const b of e.coreBundle.lists ?? []) s = restoreBundle(s, b);
  }
  const others = (s.cores ?? []).filter((c) => c.id !== core.id);
  const inOther = (field: 'cabinetIds' | 'groupIds' | 'listIds') => new Set(others.flatMap((c) => c[field] ?? []));
  const keep = (ids: string[] | undefined, have: { id: string }[], field: 'cabinetIds' | 'groupIds' | 'listIds') => {
    const exists = new Set(have.map((r) => r.id));
    const taken = inOther(field);
    return (ids ?? []).filter((id) => exists.has(id) && !taken.has(id));
  };
  const back: Core = {
    ...core,
    cabinetIds: keep(core.cabinetIds, s.cabinets, 'cabinetIds'),
    groupIds: keep(core.groupIds, s.groups, 'groupIds'),
    listIds: keep(core.listIds, s.categories, 'listIds'),
  };
  return { ...s, cores: putAll(s.cores ?? [], [back]) };
}

export function restore(state: AppState, entryId: string, hooks: RestoreHooks = {}): RestoreResult {
  const e = state.trash.find((x) => x.id === entryId);
  if (!e) return { state };
  switch (e.kind) {
    case 'list':
      return e.list ? { state: restoreBundle(withoutEntry(state, e.id), e.list) } : { state };
    case 'group':
      return e.group ? { state: restoreGroup(withoutEntry(state, e.id), e) } : { state };
    case 'folder':
      return e.folder?.folder ? restoreCard(state, e) : { state };
    case 'contactGroup':
      return e.contactGroup?.group ? restoreContactGroup(state, e) : { state };
    case 'event':
      if (!e.event) return { state };
      return { state: (() => { const s = withoutEntry(state, e.id); return { ...s, journal: putAll(s.journal, [e.event as JournalEntry]) }; })() };
    case 'core':
      return e.core ? { state: restoreCore(state, e, hooks) } : { state };
    case 'clock':
      return { state: withoutEntry(state, e.id) };
    case 'tasks':
      return restoreTasks(state, e);
    default:
      return { state };
  }
}

/** Restores the "tasks" entry that holds exactly that one task. */
export function undoTaskTrash(state: AppState, taskId: string): RestoreResult {
  const e = state.trash.find((x) => x.kind === 'tasks' && x.tasks?.length === 1 && x.tasks[0].id === taskId);
  return e ? restore(state, e.id) : { state };
}
