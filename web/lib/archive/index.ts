// Archiving every kind of item, and what the archive screen lists.
import { cabinetOf, groupOf, moveGroupToCabinet, moveToGroup } from '../organizer/hierarchy';
import { nowIso } from '../organizer/common';
import { archiveItem as archiveReminderItem, unarchiveItem as unarchiveReminderItem } from '../reminders/recurringLists';
import type { AppState, Category, Task } from '../store/types';

export type ArchiveKind = 'task' | 'list' | 'group' | 'cabinet' | 'core' | 'card' | 'fcard';

export interface ArchivedItem {
  kind: ArchiveKind;
  id: string;
  /** The list of a finance card. */
  listId?: string;
  at: string;
  /** Counted as archived because its repetition is frozen. */
  frozen?: boolean;
}

const stamped = (r: { archivedAt?: unknown } | undefined) => !!r && typeof r.archivedAt === 'string' && r.archivedAt !== '';

/** An open task whose repetition is frozen and has not ended. */
export function frozenTask(t: Task): boolean {
  const rep = t.repeat as { frozen?: unknown; ended?: unknown } | undefined;
  return !t.done && !!rep && !!rep.frozen && !rep.ended;
}

function stamp<T extends { archivedAt?: string; archivedIn?: string }>(r: T, at: string, inId?: string): T {
  const out = { ...r, archivedAt: at };
  if (inId) out.archivedIn = inId;
  else delete out.archivedIn;
  return out;
}

function unstamp<T extends { archivedAt?: string; archivedIn?: string }>(r: T): T {
  const out = { ...r };
  delete out.archivedAt;
  delete out.archivedIn;
  return out;
}

/** Stamps an item as archived; a missing item leaves the state as it was. */
export function archiveAny(s: AppState, kind: ArchiveKind, id: string, listId?: string, now: Date = new Date()): AppState {
  const at = nowIso(now.getTime());
  switch (kind) {
    case 'task':
    case 'list':
      return archiveReminderItem(s, kind, id, { now }).state;
    case 'group':
      if (!s.groups.some((g) => g.id === id)) return s;
      return { ...s, groups: s.groups.map((g) => (g.id === id ? stamp(g, at, cabinetOf(s, id)?.id) : g)) };
    case 'cabinet':
      if (!s.cabinets.some((k) => k.id === id)) return s;
      return { ...s, cabinets: s.cabinets.map((k) => (k.id === id ? { ...unstamp(k), archivedAt: at } : k)) };
    case 'core':
      if (!(s.cores ?? []).some((c) => c.id === id)) return s;
      return { ...s, cores: (s.cores ?? []).map((c) => (c.id === id ? { ...unstamp(c), archivedAt: at } : c)) };
    case 'card': {
      const f = s.folders.find((x) => x.id === id);
      if (!f) return s;
      return { ...s, folders: s.folders.map((x) => (x.id === id ? stamp(x, at, f.categoryId) : x)) };
    }
    case 'fcard': {
      const l = s.categories.find((c) => c.id === listId);
      if (!l?.fcards?.some((f) => f.id === id)) return s;
      return { ...s, categories: s.categories.map((c) => (c.id === listId ? { ...c, fcards: c.fcards!.map((f) => (f.id === id ? { ...f, archivedAt: at } : f)) } : c)) };
    }
  }
}

/** Anything archived, stamped or frozen. */
export function anyArchived(s: AppState): boolean {
  const cols = [s.categories, s.groups, s.cabinets, s.cores ?? [], s.folders, s.tasks] as { archivedAt?: unknown }[][];
  return cols.some((c) => c.some(stamped)) || s.categories.some((c) => c.fcards?.some(stamped)) || s.tasks.some(frozenTask);
}

const taskAt = (t: Task) => t.editedAt || t.createdAt || '';

/** Every archived item, newest first. */
export function archivedItems(s: AppState): ArchivedItem[] {
  const out: ArchivedItem[] = [];
  const listed = new Set<string>();
  for (const t of s.tasks) {
    if (t.listAnchor) continue;
    if (stamped(t)) out.push({ kind: 'task', id: t.id, at: t.archivedAt as string });
    else if (frozenTask(t)) out.push({ kind: 'task', id: t.id, at: taskAt(t), frozen: true });
  }
  for (const l of s.categories) {
    if (stamped(l)) {
      out.push({ kind: 'list', id: l.id, at: l.archivedAt! });
      listed.add(l.id);
    }
    for (const f of l.fcards ?? []) if (stamped(f)) out.push({ kind: 'fcard', id: f.id, listId: l.id, at: f.archivedAt! });
  }
  for (const t of s.tasks) {
    if (t.listAnchor && frozenTask(t) && !listed.has(t.categoryId) && s.categories.some((c) => c.id === t.categoryId)) {
      out.push({ kind: 'list', id: t.categoryId, at: taskAt(t), frozen: true });
      listed.add(t.categoryId);
    }
  }
  for (const g of s.groups) if (stamped(g)) out.push({ kind: 'group', id: g.id, at: g.archivedAt! });
  for (const k of s.cabinets) if (stamped(k)) out.push({ kind: 'cabinet', id: k.id, at: k.archivedAt! });
  for (const c of s.cores ?? []) if (stamped(c)) out.push({ kind: 'core', id: c.id, at: c.archivedAt! });
  for (const f of s.folders) if (stamped(f)) out.push({ kind: 'card', id: f.id, at: f.archivedAt! });
  return out.sort((a, b) => (a.at === b.at ? 0 : a.at < b.at ? 1 : -1));
}

const liveList = (s: AppState, id: string | undefined) => !!id && s.categories.some((c) => c.id === id && !stamped(c));
const liveGroup = (s: AppState, id: string | undefined) => !!id && s.groups.some((g) => g.id === id && !stamped(g));
const liveCabinet = (s: AppState, id: string | undefined) => !!id && s.cabinets.some((k) => k.id === id && !stamped(k));

/** What a restore needs chosen first: a list, a folder, or nothing. */
export function restoreNeeds(s: AppState, item: Pick<ArchivedItem, 'kind' | 'id' | 'listId'>): 'list' | 'group' | null {
  switch (item.kind) {
    case 'task': {
      const t = s.tasks.find((x) => x.id === item.id);
      return t && !liveList(s, t.categoryId) ? 'list' : null;
    }
    case 'card': {
      const f = s.folders.find((x) => x.id === item.id);
      return f && !liveList(s, f.categoryId) ? 'list' : null;
    }
    case 'fcard':
      return liveList(s, item.listId) ? null : 'list';
    case 'list': {
      const l = s.categories.find((x) => x.id === item.id);
      if (!l || l.isInbox) return null;
      const back = l.archivedIn ?? groupOf(s, l.id)?.id;
      return back && liveGroup(s, back) ? null : 'group';
    }
    default:
      return null;
  }
}

/** Takes an item out of the archive, into the target list or folder when one is given. */
export function unarchiveAny(s: AppState, item: Pick<ArchivedItem, 'kind' | 'id' | 'listId'>, targetId?: string, now: Date = new Date()): AppState {
  switch (item.kind) {
    case 'task': {
      let out = unarchiveReminderItem(s, 'task', item.id, now).state;
      if (targetId && liveList(out, targetId)) {
        const low = Math.min(0, ...out.tasks.filter((t) => t.categoryId === targetId).map((t) => t.order));
        out = { ...out, tasks: out.tasks.map((t) => (t.id === item.id ? withoutCard({ ...t, categoryId: targetId, order: low - 1 }) : t)) };
      }
      return out;
    }
    case 'list': {
      let out = unarchiveReminderItem(s, 'list', item.id, now).state;
      if (targetId && liveGroup(out, targetId)) out = moveToGroup(out, item.id, targetId);
      return out;
    }
    case 'group': {
      const g = s.groups.find((x) => x.id === item.id);
      if (!g) return s;
      const back = g.archivedIn;
      let out: AppState = { ...s, groups: s.groups.map((x) => (x.id === item.id ? unstamp(x) : x)) };
      const holder = cabinetOf(out, item.id);
      if (holder && !liveCabinet(out, holder.id)) out = moveGroupToCabinet(out, item.id, null);
      if (back && liveCabinet(out, back) && cabinetOf(out, item.id)?.id !== back) out = moveGroupToCabinet(out, item.id, back);
      return out;
    }
    case 'cabinet':
      return { ...s, cabinets: s.cabinets.map((k) => (k.id === item.id ? unstamp(k) : k)) };
    case 'core':
      return { ...s, cores: (s.cores ?? []).map((c) => (c.id === item.id ? unstamp(c) : c)) };
    case 'card': {
      const f = s.folders.find((x) => x.id === item.id);
      if (!f) return s;
      const list = targetId && liveList(s, targetId) ? targetId : f.categoryId;
      let card = { ...unstamp(f), categoryId: list };
      const cg = (card as { contactGroupId?: string }).contactGroupId;
      if (cg && !s.contactGroups.some((g) => g.id === cg && (g as { categoryId?: string }).categoryId === list)) {
        card = { ...card };
        delete (card as { contactGroupId?: string }).contactGroupId;
      }
      if (list !== f.categoryId) delete (card as { alsoIn?: unknown }).alsoIn;
      return {
        ...s,
        folders: s.folders.map((x) => (x.id === item.id ? card : x)),
        tasks: list !== f.categoryId ? s.tasks.map((t) => (t.folderId === item.id ? { ...t, categoryId: list } : t)) : s.tasks,
      };
    }
    case 'fcard': {
      const l = s.categories.find((c) => c.id === item.listId);
      const ref = l?.fcards?.find((f) => f.id === item.id);
      if (!l || !ref) return s;
      const back = { ...ref };
      delete back.archivedAt;
      if (!targetId || targetId === l.id) {
        return { ...s, categories: s.categories.map((c) => (c.id === l.id ? { ...c, fcards: c.fcards!.map((f) => (f.id === item.id ? back : f)) } : c)) };
      }
      const target = s.categories.find((c) => c.id === targetId);
      if (!target) return s;
      const taken = (target.fcards ?? []).some((f) => f.id === item.id);
      const id = taken ? item.id + '_' + Date.now().toString(36) : item.id;
      const entries = s.entries.map((e) => (e.listId === l.id && (e.cardId ?? 'main') === item.id ? { ...e, listId: targetId, cardId: id } : e));
      return {
        ...s,
        entries,
        categories: s.categories.map((c) =>
          c.id === l.id ? { ...c, fcards: c.fcards!.filter((f) => f.id !== item.id) } : c.id === targetId ? { ...c, fcards: [...(c.fcards ?? []), { ...back, id }] } : c,
        ),
      };
    }
  }
}

function withoutCard(t: Task): Task {
  const r = { ...t };
  delete r.folderId;
  return r;
}

export interface ArchiveNamers {
  list: (l: Category) => string;
  group: (g: AppState['groups'][number]) => string;
  card: (f: AppState['folders'][number]) => string;
}

/** The name an archived item is listed under. */
export function archivedName(s: AppState, item: Pick<ArchivedItem, 'kind' | 'id' | 'listId'>, n: ArchiveNamers): string {
  switch (item.kind) {
    case 'task':
      return (s.tasks.find((t) => t.id === item.id)?.text ?? '').split('\n')[0];
    case 'list': {
      const l = s.categories.find((c) => c.id === item.id);
      return l ? n.list(l) : '';
    }
    case 'group': {
      const g = s.groups.find((x) => x.id === item.id);
      return g ? n.group(g) : '';
    }
    case 'card': {
      const f = s.folders.find((x) => x.id === item.id);
      return f ? n.card(f) : '';
    }
    case 'fcard':
      return s.categories.find((c) => c.id === item.listId)?.fcards?.find((f) => f.id === item.id)?.name ?? '';
    case 'cabinet':
      return s.cabinets.find((k) => k.id === item.id)?.name ?? '';
    case 'core':
      return (s.cores ?? []).find((c) => c.id === item.id)?.name ?? '';
  }
}
