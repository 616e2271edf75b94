// Task operations: text and title, placing, done and reopen, due times,
// reminder answers and repetitions.

import { MAX_STEP_CHARS, MAX_TITLE_CHARS, MAX_UPDATE_CHARS, MAX_WORDS, ALERT_CUSTOM_MAX, TASK_LOG_KEPT, TASK_LOG_TEXT_CHARS, TASK_UPDATES_KEPT } from '../store/initial';
import type { AppState, Task, TaskLogEntry } from '../store/types';
import { type Repetition, type RepeatRule, type OccStatus, closeCurrent, nextOccurrence, rollForward } from '../reminders/repeat';
import { dayStr, stamp, addDaysToDay } from '../reminders/stamps';
import { byId, cutText, newId, nowIso, patchIn, refusal, type Refusal, signedInUser } from './common';
import { isSingleCard } from './listTypes';
import { isDocId, viaDoc } from './journal';

export const AUTO_TITLE_WORDS = 5;
export const SUPPRESSED_PASSES = 400;

const IDEO = /[\u3040-\u30ff\u3400-\u4dbf\u4e00-\u9fff\uf900-\ufaff\uac00-\ud7af]/;
const IDEO_G = /[\u3040-\u30ff\u3400-\u4dbf\u4e00-\u9fff\uf900-\ufaff\uac00-\ud7af]/g;

const collapseWs = (t: string) => String(t ?? '').replace(/\s+/g, ' ').trim();

// ---- text and title ----

export function cleanTitle(text: string | undefined | null): string | undefined {
  const t = cutText(collapseWs(text ?? ''), MAX_TITLE_CHARS).trim();
  return t || undefined;
}

export function autoTitle(text: string): string {
  const t = collapseWs(text);
  let words = 0;
  let inWord = false;
  let ideoRun = 0;
  let cut = t.length;
  for (let i = 0; i < t.length; i++) {
    const ch = t[i];
    let opens = false;
    if (ch === ' ') {
      inWord = false;
      ideoRun = 0;
    } else if (IDEO.test(ch)) {
      inWord = false;
      opens = ideoRun % 2 === 0;
      ideoRun++;
    } else {
      ideoRun = 0;
      if (!inWord) opens = true;
      inWord = true;
    }
    if (opens) {
      words++;
      if (words > AUTO_TITLE_WORDS) {
        cut = i;
        break;
      }
    }
  }
  let out = t.slice(0, cut).trim();
  if (out.length > MAX_TITLE_CHARS) {
    const b = out.lastIndexOf(' ', MAX_TITLE_CHARS);
    out = (b > 0 ? out.slice(0, b) : cutText(out, MAX_TITLE_CHARS)).trim();
  }
  return out;
}

export function taskTitle(task: Pick<Task, 'title' | 'text'>): string {
  return cleanTitle(task.title) ?? autoTitle(task.text ?? '');
}

export function isTitleOnly(task: Pick<Task, 'title' | 'text'>): boolean {
  return !!task.title && (task.text ?? '').trim() === task.title;
}

export function taskDescription(task: Pick<Task, 'title' | 'text'>): string {
  return isTitleOnly(task) ? '' : task.text ?? '';
}

export function countWords(text: string): number {
  const s = String(text ?? '');
  const ideo = (s.match(IDEO_G) ?? []).length;
  const rest = s.replace(IDEO_G, ' ').split(/\s+/).filter(Boolean).length;
  return rest + Math.ceil(ideo / 2);
}

export function formatDate(iso: string, locale?: string): string {
  const d = new Date(iso);
  try {
    if (Number.isNaN(d.getTime())) throw new Error('bad date');
    return new Intl.DateTimeFormat(locale, { day: 'numeric', month: 'numeric', year: 'numeric' }).format(d);
  } catch {
    return Number.isNaN(d.getTime()) ? '' : `${d.getDate()}.${d.getMonth() + 1}.${String(d.getFullYear()).padStart(4, '0')}`;
  }
}

/** A text longer than the word limit is refused (nothing is cut away). */
export function textBlock(text: string): Refusal | null {
  return countWords(text) > MAX_WORDS ? refusal('tooManyWords', 'orgLimits.tooManyWords', { max: MAX_WORDS }) : null;
}

// ---- queries ----

const samePlace = (t: Task, listId: string, cardId?: string | null) => t.categoryId === listId && (t.folderId || undefined) === (cardId || undefined);

export function openTasks(s: AppState, listId: string, cardId?: string | null): Task[] {
  return s.tasks.filter((t) => samePlace(t, listId, cardId) && !t.done && !t.listAnchor).sort((a, b) => a.order - b.order);
}

export function doneTasks(s: AppState, listId: string, cardId?: string | null): Task[] {
  return s.tasks
    .filter((t) => samePlace(t, listId, cardId) && t.done && !t.listAnchor)
    .sort((a, b) => ((a.doneAt ?? '') < (b.doneAt ?? '') ? 1 : (a.doneAt ?? '') > (b.doneAt ?? '') ? -1 : 0));
}

export const isRecurringList = (s: AppState, listId: string) => !!byId(s.categories, listId)?.recurring;

export function listAnchorOf(s: AppState, listId: string): Task | undefined {
  return s.tasks.find((t) => t.categoryId === listId && t.listAnchor && !(t.repeat as Repetition | undefined)?.ended);
}

export function inProcedureList(s: AppState, task: Task): boolean {
  if (task.listAnchor || task.shareCat) return false;
  return isRecurringList(s, task.categoryId) && !!listAnchorOf(s, task.categoryId);
}

export function occLog(task: Task, st: string): 'done' | 'skipped' | undefined {
  const m = task.occ?.[st];
  if (m === 'done' || m === 'skipped') return m;
  const l = (task.repeat as Repetition | undefined)?.log?.find((e) => e.at === st)?.s;
  return l === 'done' || l === 'skipped' ? l : undefined;
}

const topOrder = (s: AppState, listId: string, cardId?: string | null, except?: string) => {
  let min: number | undefined;
  for (const t of s.tasks) if (t.id !== except && samePlace(t, listId, cardId) && !t.done && !t.listAnchor) min = min === undefined ? t.order : Math.min(min, t.order);
  return min === undefined ? 0 : min - 1;
};

function touchPlace(s: AppState, listId: string, cardId?: string | null): AppState {
  const list = byId(s.categories, listId);
  if (cardId && !isSingleCard(list)) return patchIn(s, 'folders', cardId, (f) => ({ ...f, usedAt: nowIso() }));
  return patchIn(s, 'categories', listId, (l) => ({ ...l, usedAt: nowIso() }));
}

const patchTask = (s: AppState, id: string, fn: (t: Task) => Task | null | undefined) => patchIn(s, 'tasks', id, fn);

// ---- creating ----

export function createTask(
  s: AppState,
  listId: string,
  text: string,
  cardId?: string | null,
  supplierId?: string | null,
  title?: string | null,
  id: string = newId(),
): { state: AppState; id: string } {
  if (textBlock(text ?? '')) return { state: s, id: '' };
  const clean = cleanTitle(title);
  const t: Task = {
    id,
    categoryId: listId,
    text: (text ?? '').trim() || clean || '',
    important: false,
    done: false,
    createdAt: nowIso(),
    order: topOrder(s, listId, cardId),
  };
  if (cardId) t.folderId = cardId;
  if (supplierId) t.supplierId = supplierId;
  if (clean) t.title = clean;
  const u = signedInUser();
  if (u) {
    t.createdBy = u.uid;
    if (u.name) t.createdByName = u.name;
  }
  return { state: touchPlace({ ...s, tasks: [...s.tasks, t] }, listId, cardId), id };
}

export const addTask = (s: AppState, listId: string, text: string, cardId?: string | null, supplierId?: string | null, title?: string | null) =>
  createTask(s, listId, text, cardId, supplierId, title).state;

export interface Alerts {
  keys?: string[];
  custom?: string[];
}

export function addTaskWithDue(
  s: AppState,
  listId: string,
  text: string,
  due: string,
  alerts?: Alerts,
  cardId?: string | null,
  supplierId?: string | null,
  title?: string | null,
): AppState {
  const r = createTask(s, listId, text, cardId, supplierId, title);
  return r.id ? setDue(r.state, r.id, due, alerts) : s;
}

export function addRecurringTask(s: AppState, listId: string, text: string, repeat: { rules: RepeatRule[]; start?: string; max?: number }, title?: string | null): AppState {
  const r = createTask(s, listId, text, undefined, undefined, title);
  return r.id ? setRepeat(r.state, r.id, repeat) : s;
}

// ---- editing ----

export function setText(s: AppState, id: string, text: string): AppState {
  if (textBlock(text ?? '')) return s;
  return patchTask(s, id, (t) => {
    const v = (text ?? '').trim() || cleanTitle(t.title);
    if (!v) return null;
    return { ...t, text: v, editedAt: nowIso() };
  });
}

export function setTitle(s: AppState, id: string, title: string): AppState {
  return patchTask(s, id, (t) => {
    const c = cleanTitle(title);
    if (c === t.title) return null;
    const wasOnly = isTitleOnly(t);
    const r: Task = { ...t, editedAt: nowIso() };
    if (c) r.title = c;
    else delete r.title;
    if (wasOnly && c) r.text = c;
    return r;
  });
}

export function setColor(s: AppState, id: string, color?: string | null): AppState {
  return patchTask(s, id, (t) => {
    const r: Task = { ...t, editedAt: nowIso() };
    if (color) r.color = color;
    else delete r.color;
    return r;
  });
}

function dropFromViewOrders(s: AppState, id: string, only?: string): AppState {
  const tvo = s.settings.taskViewOrder;
  if (!tvo) return s;
  let changed = false;
  const next: Record<string, string[]> = {};
  for (const [k, ids] of Object.entries(tvo)) {
    if ((!only || k === only) && ids.includes(id)) {
      next[k] = ids.filter((x) => x !== id);
      changed = true;
    } else next[k] = ids;
  }
  return changed ? { ...s, settings: { ...s.settings, taskViewOrder: next } } : s;
}

export function toggleImportant(s: AppState, id: string): AppState {
  const out = patchTask(s, id, (t) => ({ ...t, important: !t.important, editedAt: nowIso() }));
  return out === s ? s : dropFromViewOrders(out, id, 'important');
}

export function addUpdate(s: AppState, id: string, text: string): AppState {
  const v = cutText((text ?? '').trim(), MAX_UPDATE_CHARS);
  if (!v) return s;
  return patchTask(s, id, (t) => {
    const at = nowIso();
    const u = signedInUser();
    const up = { id: newId(), at, text: v, ...(u ? { by: u.uid, name: u.name } : {}) };
    return { ...t, updates: [...(t.updates ?? []), up].slice(-TASK_UPDATES_KEPT), editedAt: at };
  });
}

export function deleteUpdate(s: AppState, id: string, updateId: string): AppState {
  return patchTask(s, id, (t) => {
    if (!t.updates?.some((u) => u.id === updateId)) return null;
    const ups = t.updates.filter((u) => u.id !== updateId);
    const r: Task = { ...t, updates: ups };
    if (!ups.length) delete r.updates;
    return r;
  });
}

export function withLog(task: Task, action: string, text?: string): Task {
  const u = signedInUser();
  const e: TaskLogEntry = { at: nowIso(), a: action };
  if (u) {
    e.by = u.uid;
    if (u.name) e.name = u.name;
  }
  if (text) e.s = cutText(text, TASK_LOG_TEXT_CHARS);
  return { ...task, log: [...(task.log ?? []), e].slice(-TASK_LOG_KEPT) };
}

export const logAction = (s: AppState, id: string, action: string) => patchTask(s, id, (t) => withLog(t, action));

export function addStep(s: AppState, id: string, text: string): AppState {
  const v = cutText((text ?? '').trim(), MAX_STEP_CHARS);
  if (!v) return s;
  return patchTask(s, id, (t) => withLog({ ...t, steps: [...(t.steps ?? []), { id: newId(), text: v, done: false }] }, 'step', v));
}

export function toggleStep(s: AppState, id: string, stepId: string): AppState {
  return patchTask(s, id, (t) => {
    const st = t.steps?.find((x) => x.id === stepId);
    if (!st) return null;
    const steps = t.steps!.map((x) => (x.id === stepId ? { ...x, done: !x.done } : x));
    return withLog({ ...t, steps }, st.done ? 'stepOpen' : 'stepDone', st.text);
  });
}

export function deleteStep(s: AppState, id: string, stepId: string): AppState {
  return patchTask(s, id, (t) => {
    if (!t.steps?.some((x) => x.id === stepId)) return null;
    const steps = t.steps.filter((x) => x.id !== stepId);
    const r: Task = { ...t, steps };
    if (!steps.length) delete r.steps;
    return r;
  });
}

// ---- placing ----

export function moveTask(s: AppState, id: string, listId: string, cardId?: string | null): AppState {
  const t = byId(s.tasks, id);
  if (!t || !byId(s.categories, listId)) return s;
  const order = topOrder(s, listId, cardId, id);
  return patchTask(s, id, (x) => {
    const r: Task = { ...x, categoryId: listId, order };
    if (cardId) r.folderId = cardId;
    else delete r.folderId;
    return r;
  });
}

export function moveToFolder(s: AppState, id: string, cardId: string): AppState {
  const t = byId(s.tasks, id);
  const card = byId(s.folders, cardId);
  if (!t || !card || card.categoryId !== t.categoryId) return s;
  return moveTask(s, id, t.categoryId, cardId);
}

export function reorder(s: AppState, ids: readonly string[]): AppState {
  const pos = new Map(ids.map((id, i) => [id, i]));
  let changed = false;
  const tasks = s.tasks.map((t) => {
    const p = pos.get(t.id);
    if (p === undefined || p === t.order) return t;
    changed = true;
    return { ...t, order: p };
  });
  return changed ? { ...s, tasks } : s;
}

// ---- repetition helpers on a task ----

const repOf = (t: Task) => t.repeat as unknown as Repetition | undefined;
const nowStamp = () => stamp(new Date());
const today = () => dayStr(new Date());

/** Closes the task's current occurrence; with none left the task becomes done. */
function closeOcc(t: Task, status: OccStatus): Task {
  const rep = repOf(t);
  if (!rep || !t.due) return t;
  const res = closeCurrent(rep, t.due, status);
  const r: Task = { ...t, repeat: res.rep as unknown as Task['repeat'] };
  if (res.due) r.due = res.due;
  else {
    r.done = true;
    r.doneAt = t.doneAt ?? nowIso();
  }
  return r;
}

export function passSuppressed(t: Task): Task {
  let r = t;
  for (let i = 0; i < SUPPRESSED_PASSES; i++) {
    const rep = repOf(r);
    if (!rep || r.done || !r.due) break;
    const mark = r.occ?.[r.due] as string | undefined;
    if (mark !== 'done' && mark !== 'skipped' && mark !== 'archived' && mark !== 'deleted') break;
    const before = r.due;
    // An archived or deleted occurrence is passed over like a skipped one.
    r = closeOcc(r, mark === 'done' ? 'done' : 'skipped');
    if (r.due === before && !r.done) break;
  }
  return r;
}

export function restartRepeat(t: Task): Task {
  const rep = repOf(t);
  if (!rep) return t;
  const fresh: Repetition = { rules: rep.rules, start: today() };
  if (rep.max != null) fresh.max = rep.max;
  const r: Task = { ...t, repeat: fresh as unknown as Task['repeat'], done: false };
  delete r.doneAt;
  const due = nextOccurrence(fresh, nowStamp());
  if (due) r.due = due;
  else delete r.due;
  return r;
}

/** Resumes a frozen or overdue repetition from now (a task leaving the archive). */
export function resumeFromNow(t: Task, now: Date = new Date()): Task {
  const rep = repOf(t);
  if (!rep || t.done || rep.ended) return t;
  const ns = stamp(now);
  const overdue = !!t.due && t.due < ns;
  if (!rep.frozen && !overdue) return t;
  const { frozen: _f, snooze: _s, ...rest } = rep;
  const r: Task = { ...t, repeat: rest as unknown as Task['repeat'] };
  if (rep.max == null || (rep.count ?? 0) < rep.max) {
    const due = nextOccurrence(rest as Repetition, ns);
    if (due) r.due = due;
  }
  delete r.alertAck;
  return passSuppressed(r);
}

// ---- done and reopen ----

export function toggleDone(s: AppState, id: string): AppState {
  const t = byId(s.tasks, id);
  if (!t) return s;
  if (t.repeat) return toggleRepeating(s, t);
  let out = touchPlace(s, t.categoryId, t.folderId);
  const u = signedInUser();
  if (t.done) {
    const order = topOrder(out, t.categoryId, t.folderId, t.id);
    out = patchTask(out, id, (x) => {
      const r: Task = withLog({ ...x, done: false, reopenedAt: nowIso(), order }, 'reopen');
      delete r.doneAt;
      delete r.doneBy;
      return r;
    });
    out = dropFromViewOrders(out, id);
  } else {
    out = patchTask(out, id, (x) => {
      const r: Task = withLog({ ...x, done: true, doneAt: nowIso() }, 'done');
      if (u) r.doneBy = u.uid;
      return r;
    });
  }
  return out;
}

function toggleRepeating(s: AppState, t: Task): AppState {
  const rep = repOf(t)!;
  if (t.listAnchor && !t.done) return completeList(s, t.categoryId);
  if (t.done) {
    const order = topOrder(s, t.categoryId, t.folderId, t.id);
    let out = touchPlace(s, t.categoryId, t.folderId);
    out = patchTask(out, t.id, (x) => {
      const fresh: Repetition = { rules: rep.rules, start: today() };
      if (rep.max != null) fresh.max = rep.max;
      const r: Task = withLog({ ...x, repeat: fresh as unknown as Task['repeat'], done: false, reopenedAt: nowIso(), order }, 'reopen');
      const due = nextOccurrence(fresh, nowStamp());
      if (due) r.due = due;
      else delete r.due;
      delete r.doneAt;
      delete r.doneBy;
      return r;
    });
    return dropFromViewOrders(out, t.id);
  }
  if (rep.frozen || !t.due) return s;
  const out = touchPlace(s, t.categoryId, t.folderId);
  return patchTask(out, t.id, (x) => withLog(passSuppressed(closeOcc(x, 'done')), 'done'));
}

// ---- due time and reminders ----

export function setDue(s: AppState, id: string, due: string | null | undefined, alerts?: Alerts, opts?: { repeat?: { rules: RepeatRule[]; start?: string; max?: number } }): AppState {
  const t = byId(s.tasks, id);
  if (!t) return s;
  if (inProcedureList(s, t) && (due || opts?.repeat)) return s;
  if (opts?.repeat) return setRepeat(s, id, opts.repeat);
  return patchTask(s, id, (x) => {
    const r: Task = { ...x, editedAt: nowIso() };
    delete r.alertsOff;
    delete r.alertAck;
    delete r.alertSnooze;
    if (due) {
      r.due = due;
      const u = signedInUser();
      if (u) r.dueBy = u.uid;
      else delete r.dueBy;
      if (alerts) {
        r.alertKeys = [...(alerts.keys ?? [])];
        const custom = (alerts.custom ?? []).slice(0, ALERT_CUSTOM_MAX);
        if (custom.length) r.alertCustom = custom;
        else delete r.alertCustom;
      }
    } else {
      delete r.due;
      delete r.dueBy;
      delete r.alertKeys;
      delete r.alertCustom;
    }
    return r;
  });
}

export function stopAlerts(s: AppState, id: string): AppState {
  const t = byId(s.tasks, id);
  if (t) return t.done ? s : patchTask(s, id, (x) => ({ ...x, alertsOff: true }));
  if (isDocId(s, id)) return viaDoc(s, id, (st) => stopAlerts(st, id));
  return s;
}

export function toAlertTask(s: AppState, id: string, due: string, alerts?: Alerts): AppState {
  const out = patchTask(s, id, (x) => {
    const r: Task = { ...x, done: false };
    delete r.repeat;
    delete r.doneAt;
    return r;
  });
  return out === s ? s : setDue(out, id, due, alerts);
}

export type AlertChoice = 'done' | 'skip' | 'later' | 'close';

const pad2 = (n: number) => (n < 10 ? '0' : '') + n;

/** When a reminder answered with a choice shows again. */
export function snoozeUntil(choice: AlertChoice, now: Date = new Date()): string {
  const d = dayStr(now);
  const hm = `${pad2(now.getHours())}:${pad2(now.getMinutes())}`;
  const tomorrow = addDaysToDay(d, 1) + 'T08:00';
  if (choice === 'later') return tomorrow;
  if (hm < '08:00') return d + 'T08:00';
  if (hm < '20:00') return d + 'T20:00';
  return tomorrow;
}

const maxS = (a: string, b: string) => (a > b ? a : b);
const minS = (a: string, b: string) => (a < b ? a : b);

export function answerAlert(s: AppState, id: string, firedStamp: string, due: string, choice: AlertChoice, now: Date = new Date(), laterStamp?: string): AppState {
  const t = byId(s.tasks, id);
  if (!t || t.done) return s;
  if (typeof t.alertAck === 'string' && firedStamp <= t.alertAck) return s;
  const ns = stamp(now);
  const ack = maxS(ns, firedStamp);
  const target = choice === 'later' && laterStamp ? laterStamp : snoozeUntil(choice, now);
  if (t.repeat) {
    const rolled = rollTask(t, ns);
    const rep = repOf(rolled)!;
    if (rolled.done || rep.frozen || rolled.due !== due) return s;
    let r: Task = { ...rolled, alertAck: ack };
    if (choice === 'done') r = passSuppressed(closeOcc(r, 'done'));
    else if (choice === 'skip') r = passSuppressed(closeOcc(r, 'skipped'));
    else r = { ...r, repeat: { ...rep, snooze: target } as unknown as Task['repeat'] };
    return patchTask(s, id, () => r);
  }
  if (!t.due) return s;
  const before = ns < t.due;
  let out = patchTask(s, id, (x) => {
    const r: Task = { ...x };
    if (before) r.alertAck = choice === 'skip' ? maxS(t.due!, ack) : ack;
    else r.alertAck = maxS(t.due!, ack);
    delete r.alertSnooze;
    if (choice === 'later' && laterStamp) r.alertSnooze = laterStamp;
    else if (choice === 'later' && before) r.alertSnooze = t.due;
    else if (choice === 'close' && before) r.alertSnooze = minS(target, t.due!);
    return r;
  });
  if (choice === 'done') out = toggleDone(out, id);
  return out;
}

// ---- repetitions ----

export function setRepeat(s: AppState, id: string, repeat: { rules: RepeatRule[]; start?: string; max?: number }): AppState {
  const t = byId(s.tasks, id);
  if (!t || inProcedureList(s, t)) return s;
  return patchTask(s, id, (x) => {
    const old = repOf(x);
    const rep: Repetition = { rules: repeat.rules, start: repeat.start ?? today() };
    if (repeat.max != null) rep.max = repeat.max;
    if (old?.count != null) rep.count = old.count;
    if (old?.log) rep.log = old.log;
    const r: Task = { ...x, repeat: rep as unknown as Task['repeat'], done: false, editedAt: nowIso() };
    const due = nextOccurrence(rep, nowStamp());
    if (due) r.due = due;
    else delete r.due;
    const u = signedInUser();
    if (u) r.dueBy = u.uid;
    for (const k of ['alertAck', 'alertSnooze', 'alertsOff', 'doneAt', 'alertKeys', 'alertCustom'] as const) delete r[k];
    return r;
  });
}

export function stopRepeat(s: AppState, id: string): AppState {
  return patchTask(s, id, (x) => {
    const rep = repOf(x);
    if (!rep) return null;
    const { frozen: _f, ...rest } = rep;
    return { ...x, repeat: { ...rest, ended: true } as unknown as Task['repeat'], done: true, doneAt: nowIso() };
  });
}

export function skipRepeat(s: AppState, id: string): AppState {
  return patchTask(s, id, (x) => {
    const rep = repOf(x);
    if (!rep || x.done || rep.frozen || !x.due) return null;
    return passSuppressed(closeOcc(x, 'skipped'));
  });
}

/** Rolls one task's repetition forward to now, keeping each passed occurrence's mark. */
function rollTask(t: Task, now: string): Task {
  const rep = repOf(t);
  if (!rep) return t;
  if (t.done) {
    if (rep.ended || !t.due) return t;
    const open: Task = { ...t, done: false };
    delete open.doneAt;
    return passSuppressed(closeOcc(open, 'done'));
  }
  const res = rollForward(rep, t.due, now, (st) => occLog(t, st));
  if (res.rep === rep && res.due === t.due) return passSuppressed(t);
  const r: Task = { ...t, repeat: res.rep as unknown as Task['repeat'] };
  if (res.due) r.due = res.due;
  return passSuppressed(r);
}

export function rollRepeats(s: AppState, now: Date = new Date(), allowed: (listId: string) => boolean = () => true): AppState {
  const ns = stamp(now);
  const archivedLists = new Set(s.categories.filter((l) => l.archivedAt).map((l) => l.id));
  let changed = false;
  let tasks = s.tasks.map((t) => {
    if (!t.repeat || !allowed(t.categoryId) || t.archivedAt) return t;
    if (t.listAnchor && archivedLists.has(t.categoryId)) return t;
    const r = rollTask(t, ns);
    if (r !== t) {
      changed = true;
      return r;
    }
    return t;
  });
  const reopen = new Set<string>();
  tasks = tasks.map((t) => {
    if (!t.listAnchor || typeof t.listClosedUntil !== 'string') return t;
    const until = t.listClosedUntil;
    if (until > ns) return t;
    reopen.add(t.categoryId);
    changed = true;
    const r = { ...t };
    delete r.listClosedUntil;
    return r;
  });
  if (reopen.size) {
    tasks = tasks.map((t) => {
      if (!reopen.has(t.categoryId) || t.listAnchor || t.repeat || !t.done) return t;
      const r: Task = { ...t, done: false };
      delete r.doneAt;
      delete r.alertAck;
      return r;
    });
  }
  return changed ? { ...s, tasks } : s;
}

export function setListRepeat(s: AppState, listId: string, text: string, repeat: { rules: RepeatRule[]; start?: string; max?: number }): AppState {
  if (!byId(s.categories, listId)) return s;
  const anchor = s.tasks.find((t) => t.categoryId === listId && t.listAnchor);
  if (anchor) {
    const out = patchTask(s, anchor.id, (x) => ({ ...x, text, done: false }));
    return setRepeat(out, anchor.id, repeat);
  }
  const id = newId();
  const t: Task = { id, categoryId: listId, text, important: false, done: false, createdAt: nowIso(), order: 0, listAnchor: true };
  return setRepeat({ ...s, tasks: [...s.tasks, t] }, id, repeat);
}

export function stopListRepeat(s: AppState, listId: string): AppState {
  const tasks = s.tasks.filter((t) => !(t.categoryId === listId && t.listAnchor));
  return tasks.length === s.tasks.length ? s : { ...s, tasks };
}

export function completeList(s: AppState, listId: string): AppState {
  const anchor = listAnchorOf(s, listId);
  let out = s;
  if (anchor && !repOf(anchor)?.frozen && anchor.due) {
    out = touchPlace(out, listId, undefined);
    out = patchTask(out, anchor.id, (x) => {
      const r = passSuppressed(closeOcc(x, 'done'));
      return r.due && !r.done ? { ...r, listClosedUntil: r.due } : r;
    });
  }
  const at = nowIso();
  let changed = out !== s;
  const tasks = out.tasks.map((t) => {
    if (t.categoryId !== listId || t.listAnchor || t.done) return t;
    if (t.repeat) {
      const rep = repOf(t)!;
      if (rep.frozen || !t.due) return t;
      changed = true;
      return passSuppressed(closeOcc(t, 'done'));
    }
    changed = true;
    const r: Task = { ...t, done: true, doneAt: at };
    delete r.alertSnooze;
    return r;
  });
  return changed ? { ...out, tasks } : s;
}

/** Answers a reminder of a task or of a card note (notes take "skip" for "done"). */
export function answerAlertAny(s: AppState, id: string, firedStamp: string, due: string, choice: AlertChoice, now: Date = new Date(), laterStamp?: string): AppState {
  if (byId(s.tasks, id)) return answerAlert(s, id, firedStamp, due, choice, now, laterStamp);
  if (!isDocId(s, id)) return s;
  const c: AlertChoice = choice === 'done' ? 'skip' : choice;
  return viaDoc(s, id, (st) => answerAlert(st, id, firedStamp, due, c, now, laterStamp));
}
