// Recurring reminder lists (one anchor task carries the list's reminder and
// repetition, the list's own tasks keep theirs aside) and archiving that
// knows whether an item still has something to remind of.
import type { AppState, Category, Task } from '../store/types';
import { INBOX_ID } from '../store/initial';
import { isInbox } from '../store/names';
import { OWN_ALERT_FIELDS, recurringMoves as storeRecurringMoves } from '../store/recurring';
import { withoutArchivedPlain } from '../store/archiveView';
import { installStorePlugins } from '../store/plugins';
import { byId, newId, nowIso, orderFirst } from '../organizer/common';
import { groupOf, moveToGroup } from '../organizer/hierarchy';
import { isSingleCard } from '../organizer/listTypes';
import { listAnchorOf, passSuppressed, resumeFromNow, setDue, setListRepeat } from '../organizer/tasks';
import { trashList, trashTasks } from '../trash';
import { isOnce, nextText, rulesText, upcoming, type RepeatRule, type Repetition, type Translate } from './repeat';
import { stamp } from './stamps';

export type ReminderKind = 'task' | 'list';
export interface ListRepetition {
  rules: RepeatRule[];
  start?: string;
  max?: number;
}

/** Every reminder field of a task, cleared when it becomes a regular task. */
export const REMINDER_FIELDS = ['due', 'repeat', 'alertKeys', 'alertCustom', 'alertAck', 'alertSnooze', 'alertsOff', 'dueBy', 'occ', 'archivedAt', 'archivedIn'] as const;

const repOf = (t: Task) => t.repeat as unknown as Repetition | undefined;
const has = (t: Task, k: string) => Object.prototype.hasOwnProperty.call(t, k) && t[k] !== undefined;
const isPlain = (t: Task) => !t.listAnchor && !t.shareCat;
const marked = (t: Task, st: string) => !!t.occ && Object.prototype.hasOwnProperty.call(t.occ, st) && !!t.occ[st];

function replaceTask(s: AppState, t: Task): AppState {
  const i = s.tasks.findIndex((x) => x.id === t.id);
  if (i < 0) return s;
  const tasks = s.tasks.slice();
  tasks[i] = t;
  return { ...s, tasks };
}

// ---- future reminders ----

function taskHasFuture(t: Task | undefined, now: Date): boolean {
  if (!t || t.done || !t.due) return false;
  const rep = repOf(t);
  if (rep) return upcoming(rep, t.due, 1, (st) => marked(t, st)).length > 0;
  return t.due >= stamp(now) && !marked(t, t.due);
}

export function hasFutureReminder(s: AppState, kind: ReminderKind, id: string, now: Date = new Date()): boolean {
  if (kind === 'task') {
    const t = byId(s.tasks, id);
    return !!t && !t.listAnchor && taskHasFuture(t, now);
  }
  if (!byId(s.categories, id)) return false;
  if (!s.tasks.some((t) => t.categoryId === id && !t.listAnchor)) return false;
  return taskHasFuture(listAnchorOf(s, id), now);
}

export interface NoFutureItem {
  kind: ReminderKind;
  id: string;
  at: string;
  /** A repetition rather than a one-time reminder. */
  rule: boolean;
}

function endedAt(t: Task): string {
  if (t.due) return t.due;
  const log = repOf(t)?.log;
  if (log?.length) return log[log.length - 1].at;
  if (t.log?.length) return t.log[t.log.length - 1].at;
  return t.createdAt ?? '';
}

/** Items with nothing left to remind of, newest first. */
export function noFutureItems(full: AppState, now: Date = new Date()): NoFutureItem[] {
  const s = withoutArchivedPlain(full);
  const out: NoFutureItem[] = [];
  const recurring = new Set(s.categories.filter((c) => c.recurring).map((c) => c.id));
  for (const t of s.tasks) {
    if (t.listAnchor) continue;
    const rep = repOf(t);
    if (!rep && !t.done && t.due && !recurring.has(t.categoryId) && !taskHasFuture(t, now)) out.push({ kind: 'task', id: t.id, at: t.due, rule: false });
    else if (rep && t.done && rep.ended) out.push({ kind: 'task', id: t.id, at: endedAt(t), rule: true });
  }
  for (const c of s.categories) {
    const anchor = s.tasks.find((t) => t.categoryId === c.id && t.listAnchor);
    if (!c.recurring && !anchor) continue;
    if (hasFutureReminder(s, 'list', c.id, now)) continue;
    out.push({ kind: 'list', id: c.id, at: anchor ? endedAt(anchor) : c.usedAt ?? '', rule: !anchor || !!anchor.repeat });
  }
  return out.sort((a, b) => (a.at === b.at ? 0 : a.at < b.at ? 1 : -1));
}

// ---- archiving ----

function stampRecord<T extends { archivedAt?: string; archivedIn?: string }>(r: T, at: string, inId: string | undefined): T {
  const out = { ...r, archivedAt: at };
  if (inId) out.archivedIn = inId;
  else delete out.archivedIn;
  return out;
}

/** Archives a task or a list and tells whether it still had a future reminder. */
export function archiveItem(s: AppState, kind: ReminderKind, id: string, extra: { now?: Date } = {}): { state: AppState; hadFuture: boolean } {
  const now = extra.now ?? new Date();
  const hadFuture = hasFutureReminder(s, kind, id, now);
  const at = nowIso(now.getTime());
  if (kind === 'task') {
    const t = byId(s.tasks, id);
    if (!t) return { state: s, hadFuture };
    return { state: replaceTask(s, stampRecord(t, at, t.categoryId)), hadFuture };
  }
  const l = byId(s.categories, id);
  if (!l) return { state: s, hadFuture };
  const g = groupOf(s, id);
  return { state: { ...s, categories: s.categories.map((c) => (c.id === id ? stampRecord(c, at, g?.id) : c)) }, hadFuture };
}

const liveList = (s: AppState, id: string | undefined) => !!id && s.categories.some((c) => c.id === id && !c.archivedAt);
const liveGroup = (s: AppState, id: string | undefined) => !!id && (s.groups ?? []).some((g) => g.id === id && !g.archivedAt);

function unstamp<T extends { archivedAt?: string; archivedIn?: string }>(r: T): T {
  const out = { ...r };
  delete out.archivedAt;
  delete out.archivedIn;
  return out;
}

// Reminds again from now: drops "archived" marks of occurrences still ahead.
function remindAgain(t: Task, now: Date): Task {
  const ns = stamp(now);
  let r: Task = t;
  if (t.occ) {
    const occ: Record<string, string> = {};
    let changed = false;
    for (const [k, v] of Object.entries(t.occ as Record<string, string>)) {
      if (v === 'archived' && k >= ns) changed = true;
      else occ[k] = v;
    }
    if (changed) {
      r = { ...t } as Task;
      if (Object.keys(occ).length) r.occ = occ as Task['occ'];
      else delete r.occ;
    }
  }
  r = passSuppressed(r);
  if (!repOf(r) && r.due && r.due >= ns && !marked(r, r.due) && has(r, 'alertAck')) {
    r = { ...r };
    delete r.alertAck;
  }
  return r;
}

const meantToRemind = (s: AppState, kind: ReminderKind, id: string) =>
  kind === 'task'
    ? (() => {
        const t = byId(s.tasks, id);
        return !!t && (!!t.due || !!t.repeat);
      })()
    : !!byId(s.categories, id)?.recurring || s.tasks.some((t) => t.categoryId === id && t.listAnchor);

/** Takes a task or list out of the archive, reminding again from now; tells when it needs a new reminder. */
export function unarchiveItem(s: AppState, kind: ReminderKind, id: string, now: Date = new Date()): { state: AppState; needsReminder: boolean } {
  let out = s;
  if (kind === 'task') {
    const t = byId(s.tasks, id);
    if (!t) return { state: s, needsReminder: false };
    let r = unstamp(t);
    if (!liveList(s, r.categoryId)) {
      r = { ...r, categoryId: INBOX_ID, order: orderFirst(s.tasks.filter((x) => x.categoryId === INBOX_ID)) };
      delete r.folderId;
    } else if (r.folderId && !s.folders.some((f) => f.id === r.folderId && !f.archivedAt)) delete r.folderId;
    r = remindAgain(resumeFromNow(r, now), now);
    out = replaceTask(s, r);
  } else {
    const l = byId(s.categories, id);
    if (!l) return { state: s, needsReminder: false };
    const back = l.archivedIn;
    out = { ...s, categories: s.categories.map((c) => (c.id === id ? unstamp(c) : c)) };
    if (back && liveGroup(out, back) && groupOf(out, id)?.id !== back) out = moveToGroup(out, id, back);
    out = { ...out, tasks: out.tasks.map((t) => (t.categoryId === id && t.listAnchor ? remindAgain(resumeFromNow(t, now), now) : t)) };
  }
  const needsReminder = meantToRemind(out, kind, id) && !hasFutureReminder(out, kind, id, now);
  return { state: out, needsReminder };
}

function plainTask(t: Task): Task {
  const r: Task = { ...t, done: false };
  for (const k of REMINDER_FIELDS) delete r[k];
  delete r.doneAt;
  delete r.ownAlerts98;
  delete r.listClosedUntil;
  return r;
}

/** Makes an item a regular task or list without any reminder; a list whose folder is gone needs one given. */
export function makeRegular(s: AppState, kind: ReminderKind, id: string, targetFolder?: string | null): { state: AppState; needsHub: boolean } {
  if (kind === 'task') {
    const t = byId(s.tasks, id);
    if (!t) return { state: s, needsHub: false };
    let r = plainTask(t);
    if (!liveList(s, r.categoryId)) {
      r = { ...r, categoryId: INBOX_ID, order: orderFirst(s.tasks.filter((x) => x.categoryId === INBOX_ID)) };
      delete r.folderId;
    } else if (r.folderId && !s.folders.some((f) => f.id === r.folderId)) delete r.folderId;
    return { state: replaceTask(s, r), needsHub: false };
  }
  const l = byId(s.categories, id);
  if (!l) return { state: s, needsHub: false };
  const former = l.archivedIn;
  const target = targetFolder || (former && liveGroup(s, former) ? former : undefined);
  if (former && !target) return { state: s, needsHub: true };
  const list: Category = unstamp(l);
  delete list.recurring;
  let out: AppState = { ...s, categories: s.categories.map((c) => (c.id === id ? list : c)) };
  out = {
    ...out,
    tasks: out.tasks.map((t) => {
      const rep = repOf(t);
      if (t.categoryId !== id || !t.listAnchor || rep?.ended) return t;
      const r: Task = { ...t, done: true, doneAt: t.doneAt ?? nowIso() };
      if (rep) {
        const { frozen: _f, snooze: _s, ...rest } = rep;
        r.repeat = { ...rest, ended: true } as unknown as Task['repeat'];
      }
      delete r.alertSnooze;
      return r;
    }),
  };
  if (target && groupOf(out, id)?.id !== target) out = moveToGroup(out, id, target);
  return { state: out, needsHub: false };
}

/** Moves an archived task or list to the trash. */
export function trashFromArchive(s: AppState, kind: ReminderKind, id: string, title?: string): AppState {
  if (kind === 'task') {
    const t = byId(s.tasks, id);
    return t ? trashTasks(s, [id], title ?? t.title ?? t.text) : s;
  }
  const l = byId(s.categories, id);
  return l ? trashList(s, id, title ?? l.name ?? '') : s;
}

// ---- recurring lists ----

/** Removes a task's own reminder fields (the list's anchor reminds for it). */
export function withoutAlerts(s: AppState, taskId: string): AppState {
  const t = byId(s.tasks, taskId);
  if (!t) return s;
  const keys = [...OWN_ALERT_FIELDS, 'alertAck', 'alertSnooze'];
  if (!keys.some((k) => has(t, k))) return s;
  const r: Task = { ...t };
  for (const k of keys) delete r[k];
  return replaceTask(s, r);
}

// Keeps a task's own reminder fields aside while its list reminds for it.
function stash(t: Task): Task {
  if (!OWN_ALERT_FIELDS.some((k) => has(t, k))) return t;
  const kept: Record<string, unknown> = {};
  const r: Task = { ...t };
  for (const k of OWN_ALERT_FIELDS) {
    if (has(t, k)) kept[k] = structuredClone(t[k]);
    delete r[k];
  }
  delete r.alertAck;
  delete r.alertSnooze;
  r.ownAlerts98 = kept;
  return r;
}

function stashIn(s: AppState, listId: string): AppState {
  let changed = false;
  const tasks = s.tasks.map((t) => {
    if (t.categoryId !== listId || !isPlain(t)) return t;
    const r = stash(t);
    if (r !== t) changed = true;
    return r;
  });
  return changed ? { ...s, tasks } : s;
}

/** Makes a list a recurring reminder list: its anchor carries the text and repetition. */
export function toProcedureList(s: AppState, listId: string, text: string, repeat: ListRepetition): AppState {
  const l = byId(s.categories, listId);
  if (!l || l.recurring || isInbox(l)) return s;
  let out: AppState = { ...s, categories: s.categories.map((c) => (c.id === listId ? { ...c, recurring: true } : c)) };
  out = setListRepeat(out, listId, text, repeat);
  return stashIn(out, listId);
}

/** Tasks of recurring lists that still carry reminders of their own give them up. */
export function adoptListAlerts(s: AppState): AppState {
  let out = s;
  for (const c of s.categories) {
    if (c.recurring && s.tasks.some((t) => t.categoryId === c.id && t.listAnchor)) out = stashIn(out, c.id);
  }
  return out;
}

export interface RecurringEvent {
  kind: 'in';
  taskId: string;
}

/** After a local change: tasks moving into a recurring list give up their reminders, and get them back when they leave. */
export function recurringMoves(before: AppState, after: AppState, allow = true, now: Date = new Date()): { state: AppState; events: RecurringEvent[] } {
  if (!allow) return { state: after, events: [] };
  const r = storeRecurringMoves(before, after, now);
  return { state: r.state, events: r.inEvents.map((taskId) => ({ kind: 'in', taskId })) };
}

// ---- list reminders and calendar days ----

export interface ListReminderOptions {
  keys?: string[];
  custom?: string[];
  repeat?: ListRepetition;
}

/** A reminder for the whole list: a repetition makes it recurring, a one-time due goes on its anchor. */
export function setListReminder(s: AppState, listId: string, text: string, due: string, o: ListReminderOptions = {}): AppState {
  const l = byId(s.categories, listId);
  if (!l || l.recurring) return s;
  if (o.repeat) return toProcedureList(s, listId, text, o.repeat);
  const alerts = { keys: o.keys, custom: o.custom };
  const anchor = s.tasks.find((t) => t.categoryId === listId && t.listAnchor);
  if (anchor) {
    if (anchor.repeat) return s;
    // A new due on a list reminder that was answered opens it again.
    const open: Task = { ...anchor, text, done: false };
    delete open.doneAt;
    return setDue(replaceTask(s, open), anchor.id, due, alerts);
  }
  const id = newId();
  const t: Task = { id, categoryId: listId, text, important: false, done: false, createdAt: nowIso(), order: 0, listAnchor: true };
  return setDue({ ...s, tasks: [...s.tasks, t] }, id, due, alerts);
}

const sharedViewOnly = (s: AppState, l: Category) => !!l.shareId && (s.shares ?? []).some((x) => x.id === l.shareId && x.role === 'view');

/** Whether a list may be dropped on a calendar day. */
export function canListOnDay(s: AppState, listId: string, viewOnly: (s: AppState, l: Category) => boolean = sharedViewOnly): boolean {
  const l = byId(s.categories, listId);
  if (!l || isInbox(l) || l.hidden || isSingleCard(l)) return false;
  if ((s.groups ?? []).some((g) => g.hiddenIds?.includes(listId))) return false;
  return !viewOnly(s, l);
}

type DayDropHandler = (listId: string, dayKey: string) => void;
const dayDropHandlers = new Set<DayDropHandler>();

/** The list view announces a drop on a calendar day; false when no calendar listened. */
export function emitListDayDrop(listId: string, dayKey: string): boolean {
  if (!dayDropHandlers.size) return false;
  for (const h of [...dayDropHandlers]) h(listId, dayKey);
  return true;
}

/** Subscribes to list drops on calendar days; returns the unsubscribe. */
export function onListDayDrop(h: DayDropHandler): () => void {
  dayDropHandlers.add(h);
  return () => dayDropHandlers.delete(h);
}

// ---- the store's view and its moves ----

function frozen(t: Task): boolean {
  const rep = repOf(t);
  return !t.done && !!rep?.frozen && !rep.ended;
}

/** The state screens see: archived items, frozen repetitions and lists whose anchor is frozen left out. */
export function withoutArchivedFull(s: AppState): AppState {
  if (!s.tasks.some(frozen)) return withoutArchivedPlain(s);
  // Frozen items count as archived: mark them for the plain view, which drops
  // them (and everything inside a dropped list), so the marks never show.
  const frozenLists = new Set(s.tasks.filter((t) => t.listAnchor && frozen(t)).map((t) => t.categoryId));
  const at = '1970-01-01T00:00:00.000Z';
  return withoutArchivedPlain({
    ...s,
    categories: s.categories.map((c) => (frozenLists.has(c.id) && !c.archivedAt ? { ...c, archivedAt: at } : c)),
    tasks: s.tasks.map((t) => (!t.listAnchor && frozen(t) && !t.archivedAt ? { ...t, archivedAt: at } : t)),
  });
}

/** Plugs the archive view and the recurring-list moves into the store. Call once at page start. */
export function installRecurringLists(): void {
  installStorePlugins({
    withoutArchived: withoutArchivedFull,
    recurringMoves: (prev, next, now) => storeRecurringMoves(prev, next, now),
  });
}

// ---- the recurring list panel ----

export interface ListRepeatPanelModel {
  anchorId: string;
  title: string;
  /** The rules, or "Only once". */
  rules: string;
  /** The next occurrence, or the reopening line while the list is closed. */
  next: string;
  closed: boolean;
  /** "I finished the whole list" is offered only while the list is open. */
  canFinish: boolean;
}

/** What the panel of a list whose anchor repeats shows; null for any other list. */
export function listRepeatPanel(s: AppState, listId: string, t: (key: string, params?: Record<string, unknown>) => string, language?: string | null, now: Date = new Date()): ListRepeatPanelModel | null {
  const anchor = listAnchorOf(s, listId);
  const rep = anchor && repOf(anchor);
  if (!anchor || !rep) return null;
  const until = typeof anchor.listClosedUntil === 'string' ? anchor.listClosedUntil : '';
  const closed = !!until && until > stamp(now);
  const tr = t as Translate;
  const rules = isOnce(rep) ? t('listRepeat.once') : rulesText(rep.rules, tr, language);
  const next = closed ? t('listRepeat.reopens', { when: nextText(until, tr, language, now) }) : anchor.due ? nextText(anchor.due, tr, language, now) : '';
  return { anchorId: anchor.id, title: t('listRepeat.title'), rules, next, closed, canFinish: !closed };
}
