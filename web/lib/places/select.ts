// What the organizer's places show, computed from the state view.
import { cabinetOf, cabinetsSorted, coreContents, groupOf, groupPinIds, groupsSorted, shownIds } from '../organizer/hierarchy';
import { visibleCategories, visibleTasks, wanderingLists } from '../organizer/lists';
import { dueTasks } from '../reminders/times';
import { isInbox, SINGLE_CARD_TYPES } from '../store/names';
import type { AppState, Cabinet, Category, Core, Group, Task } from '../store/types';

export const TASK_PAGE = 30;
export const LIST_PAGE = 20;
export const TASK_VIEWS = ['all', 'important', 'alerts', 'done'] as const;
export type TaskView = (typeof TASK_VIEWS)[number];

export const isTaskView = (v: unknown): v is TaskView => typeof v === 'string' && (TASK_VIEWS as readonly string[]).includes(v);
const single = (l: Category) => (SINGLE_CARD_TYPES as readonly string[]).includes(String(l.defaultKey ?? ''));

/** Folders in order; a folder in a drawer pulls in the drawer's other folders right after it. */
export function foldersTabOrder(s: AppState): Group[] {
  const byId = new Map(s.groups.map((g) => [g.id, g] as const));
  const out: Group[] = [];
  const seen = new Set<string>();
  const put = (g: Group | undefined) => {
    if (g && !seen.has(g.id)) {
      seen.add(g.id);
      out.push(g);
    }
  };
  for (const g of groupsSorted(s)) {
    if (seen.has(g.id)) continue;
    put(g);
    const drawer = cabinetOf(s, g.id);
    if (drawer) for (const id of drawer.groupIds) put(byId.get(id));
  }
  return out;
}

/** The lists a folder shows: not hidden in it, not hidden, pinned first. */
export function groupLists(s: AppState, groupId: string): Category[] {
  const g = s.groups.find((x) => x.id === groupId);
  if (!g) return [];
  const ids = new Set(shownIds(s, groupId));
  const lists = g.listIds.map((id) => s.categories.find((c) => c.id === id)).filter((c): c is Category => !!c && ids.has(c.id));
  const pins = groupPinIds(g);
  return [...pins.map((id) => lists.find((l) => l.id === id)).filter((l): l is Category => !!l), ...lists.filter((l) => !pins.includes(l.id))];
}

/** Tasks of the folder's shown lists, without anchors and without tasks of done cards. */
export function groupTasks(s: AppState, groupId: string): Task[] {
  const lists = new Set(groupLists(s, groupId).map((l) => l.id));
  const doneCards = new Set(s.folders.filter((f) => (f as { done?: boolean }).done).map((f) => f.id));
  return s.tasks.filter((t) => lists.has(t.categoryId) && !t.listAnchor && !(t.folderId && doneCards.has(t.folderId)));
}

export interface TaskTarget {
  key: string;
  listId: string;
  cardId?: string;
}

const FINANCE_TYPES = new Set(['econTrack']);
const CONTACT_TYPES = new Set(['clients', 'leads', 'patients']);

/** Where a new task of the folder can go: each plain list, then its open cards. */
export function groupTargets(s: AppState, groupId: string): TaskTarget[] {
  const out: TaskTarget[] = [];
  for (const l of groupLists(s, groupId)) {
    if (l.recurring) continue;
    const type = String(l.defaultKey ?? '');
    const general = (l as { generalTasks?: boolean }).generalTasks;
    if (!(CONTACT_TYPES.has(type) && !general) && !FINANCE_TYPES.has(type) && !single(l)) out.push({ key: l.id, listId: l.id });
    const cards = s.folders
      .filter((f) => f.categoryId === l.id && !(f as { done?: boolean }).done)
      .sort((a, b) => (Number(a.order) || 0) - (Number(b.order) || 0));
    for (const f of cards) out.push({ key: l.id + ':' + f.id, listId: l.id, cardId: f.id });
  }
  return out;
}

/** The three sections of a folder screen: pinned, kit lists with their copies, the others. */
export function groupSections(s: AppState, groupId: string): { pinned: Category[]; kit: Category[]; other: Category[] } {
  const g = s.groups.find((x) => x.id === groupId);
  if (!g) return { pinned: [], kit: [], other: [] };
  const lists = groupLists(s, groupId);
  const pins = new Set(groupPinIds(g));
  const pinned = lists.filter((l) => pins.has(l.id));
  const rest = lists.filter((l) => !pins.has(l.id));
  const locked = (g.lockedIds ?? []).filter((id) => rest.some((l) => l.id === id));
  const kit: Category[] = [];
  const used = new Set<string>();
  for (const id of locked) {
    const l = rest.find((x) => x.id === id)!;
    kit.push(l);
    used.add(id);
    for (const c of rest) if (c.copyOf === id && !locked.includes(c.id) && !used.has(c.id)) {
      kit.push(c);
      used.add(c.id);
    }
  }
  return { pinned, kit, other: rest.filter((l) => !used.has(l.id)) };
}

/** listIds after a drag in the kit or other section: shown sections first, hidden ones after. */
export function groupDragIds(g: Group, kitIds: readonly string[], otherIds: readonly string[], pinnedIds: readonly string[] = []): string[] {
  const head = [...pinnedIds, ...kitIds, ...otherIds];
  const set = new Set(head);
  return [...head.filter((id) => g.listIds.includes(id)), ...g.listIds.filter((id) => !set.has(id))];
}

/** The Instant Folder: lists in no folder, without single-card lists. */
export const instantFieldLists = (s: AppState) => wanderingLists(s).filter((l) => !single(l));

/** A core's children: drawers, folders outside them, lists outside the shown folders. */
export function coreChildren(s: AppState, core: Core): { cabinets: Cabinet[]; groups: Group[]; lists: Category[] } {
  const c = coreContents(s, core);
  const inCab = new Set(c.cabinets.flatMap((k) => k.groupIds));
  const groups = c.groups.filter((g) => !inCab.has(g.id));
  const shownGroups = [...c.cabinets.flatMap((k) => k.groupIds), ...groups.map((g) => g.id)];
  const inGroup = new Set(s.groups.filter((g) => shownGroups.includes(g.id)).flatMap((g) => g.listIds));
  return { cabinets: c.cabinets, groups, lists: c.lists.filter((l) => !inGroup.has(l.id)) };
}

export const drawerFolders = (s: AppState, k: Cabinet): Group[] =>
  k.groupIds.map((id) => s.groups.find((g) => g.id === id)).filter((g): g is Group => !!g);

/** Lists that are in some folder (the Lists tab's total). */
export function listsInFolders(s: AppState): Category[] {
  const held = new Set(s.groups.flatMap((g) => g.listIds));
  return visibleCategories(s).filter((l) => held.has(l.id) && !isInbox(l));
}

/** The Lists tab by folder: folders by title, each with its shown lists. */
export function listsByFolder(s: AppState, title: (g: Group) => string, name: (g: Group) => string, lang: string): { group: Group; lists: Category[] }[] {
  const coll = new Intl.Collator(lang, { sensitivity: 'base', numeric: true });
  return [...s.groups]
    .sort((a, b) => coll.compare(title(a), title(b)) || coll.compare(name(a), name(b)))
    .map((group) => ({ group, lists: groupLists(s, group.id) }))
    .filter((x) => x.lists.length > 0);
}

/** The Lists tab by recent use: newest usedAt first, ties by order. */
export function listsByRecent(s: AppState): Category[] {
  return listsInFolders(s)
    .map((l, i) => ({ l, i }))
    .sort((a, b) => {
      const ua = a.l.usedAt ?? '';
      const ub = b.l.usedAt ?? '';
      if (ua !== ub) return ua < ub ? 1 : -1;
      return a.l.order - b.l.order || a.i - b.i;
    })
    .map((x) => x.l);
}

const born = (t: Task) => t.reopenedAt || t.createdAt || '';

/** Newest first, then the hand-made order (tasks not in it come first). */
export function handOrder(tasks: readonly Task[], order: readonly string[] | undefined): Task[] {
  const idx = new Map((order ?? []).map((id, i) => [id, i] as const));
  return tasks
    .map((t, i) => ({ t, i }))
    .sort((a, b) => (born(a.t) === born(b.t) ? a.i - b.i : born(a.t) < born(b.t) ? 1 : -1))
    .map((r, n) => ({ t: r.t, n, o: idx.get(r.t.id) ?? -1 }))
    .sort((a, b) => a.o - b.o || a.n - b.n)
    .map((r) => r.t);
}

/** A task view of the Tasks tab (or of a folder, given its tasks). */
export function taskView(s: AppState, view: TaskView, pool?: readonly Task[]): Task[] {
  const recurring = new Set(s.categories.filter((c) => c.recurring).map((c) => c.id));
  const tasks = (pool ?? visibleTasks(s)).filter((t) => !t.listAnchor);
  const orders = s.settings.taskViewOrder ?? {};
  switch (view) {
    case 'all':
      return handOrder(tasks.filter((t) => !t.done), orders.all);
    case 'important':
      return handOrder(tasks.filter((t) => !t.done && t.important), orders.important);
    case 'alerts':
      return dueTasks(tasks.filter((t) => !recurring.has(t.categoryId)));
    case 'done':
      return tasks.filter((t) => t.done).sort((a, b) => String(b.doneAt ?? '').localeCompare(String(a.doneAt ?? '')));
  }
}

/** After a drag in a task view: the shown ids, then the ids beyond the page. */
export function taskViewOrderAfterDrag(shown: readonly string[], all: readonly Task[]): string[] {
  const set = new Set(shown);
  return [...shown, ...all.map((t) => t.id).filter((id) => !set.has(id))];
}

/** Open tasks of a drawer's folders' lists. */
export function drawerOpenTasks(s: AppState, k: Cabinet): number {
  const lists = new Set(drawerFolders(s, k).flatMap((g) => groupLists(s, g.id).map((l) => l.id)));
  return s.tasks.filter((t) => lists.has(t.categoryId) && !t.done && !t.listAnchor).length;
}

export const groupOpenTasks = (s: AppState, groupId: string) => groupTasks(s, groupId).filter((t) => !t.done).length;

export { groupOf, cabinetsSorted };
