// The reminder list the desktop host turns into system notifications. The
// host replaces its whole list with every list it gets, so the complete list
// is always sent, an empty one included, sorted by time and cut to the 200
// earliest (the host keeps the first 200 it is given).

import { IS_DESKTOP, setDesktopAlerts, type Alert } from '../bridge';
import { byId, cutText, signedInUser } from '../organizer/common';
import { CALENDAR_EVENTS, isDoc, withDocAlerts } from '../organizer/journal';
import { inProcedureList } from '../organizer/tasks';
import { INBOX_ID } from '../store/initial';
import type { AppState, JournalEntry, Task } from '../store/types';
import type { Repetition } from './repeat';
import { alertsOf, alertsOn, dueLabel, type AlertSettings, type AlertTime } from './times';
import { eventAlertTask, isEvent } from '../calendar/events';
import { i18n } from '../i18n/state';

export type { Alert } from '../bridge';

export const MAX_DESKTOP_ALERTS = 200;
export const TITLE_CHARS = 80;

export type Translate = (key: string, params?: Record<string, string | number>) => string;

/** Which share a record of a collection lies in; undefined for the user's own scope. */
export type ScopeMap = (kind: string, record: Record<string, unknown>) => string | undefined;

// A lone surrogate half is written by JSON.stringify as an escape the host's
// strict decoder refuses, and one refused list would silence every reminder.
function wellFormed(s: string): string {
  let out = '';
  for (let i = 0; i < s.length; i++) {
    const c = s.charCodeAt(i);
    if (c >= 0xd800 && c <= 0xdbff) {
      const d = i + 1 < s.length ? s.charCodeAt(i + 1) : 0;
      if (d >= 0xdc00 && d <= 0xdfff) {
        out += s[i] + s[i + 1];
        i++;
      } else out += '\ufffd';
    } else if (c >= 0xdc00 && c <= 0xdfff) out += '\ufffd';
    else out += s[i];
  }
  return out;
}

/** The first line of a text, cut to 80 UTF-16 units without splitting a character. */
export function alertTitle(text: unknown): string {
  const s = typeof text === 'string' ? text : '';
  const nl = s.indexOf('\n');
  return wellFormed(cutText(nl < 0 ? s : s.slice(0, nl), TITLE_CHARS));
}

const shareExists = (s: AppState, id: unknown): id is string =>
  typeof id === 'string' && id !== '' && (s.shares ?? []).some((r) => r.id === id);

function listShareId(s: AppState, listId: unknown): string | undefined {
  if (typeof listId !== 'string' || !listId || listId === INBOX_ID) return undefined;
  const list = byId(s.categories, listId);
  if (!list || list.isInbox) return undefined;
  if (shareExists(s, list.shareId)) return list.shareId;
  const notVia = Array.isArray(list.notVia) ? (list.notVia as unknown[]) : [];
  const folder = s.groups.find((g) => (g.listIds ?? []).includes(listId) && shareExists(s, g.shareId) && !notVia.includes(g.id));
  return folder?.shareId;
}

/** The share scope of the state's tasks and lists (other kinds answer the user scope). */
export function alertScope(s: AppState): ScopeMap {
  return (kind, record) => {
    if (kind === 'tasks') {
      const via = typeof record.shareCat === 'string' && record.shareCat ? record.shareCat : record.categoryId;
      return listShareId(s, via);
    }
    if (kind === 'categories') return listShareId(s, record.id);
    return undefined;
  };
}

/**
 * Whether a task's reminders are this user's: in a shared list a reminder set
 * by another member stays on that member's desktop.
 */
export function myAlertTask(scope: ScopeMap, task: Task, me: string | undefined = signedInUser()?.uid): boolean {
  if (task.shareCat || task.listAnchor) return true;
  if (!task.dueBy) return true;
  if (!scope('tasks', task)) return true;
  return task.dueBy === me;
}

const alertId = (id: string, ms: number) => `${id}:${ms}`;

function taskAlert(task: Task, m: AlertTime, t: Translate, now: Date, lang: string): Alert {
  const at = m.when.getTime();
  let body: string;
  if (m.kind === 'again') body = t('repeat.bodyAgain', { when: dueLabel(m.at ?? '', now, lang) });
  else if (m.kind === 'at') body = t('alerts.bodyNow');
  else body = t('alerts.body', { when: dueLabel(task.due ?? '', now, lang) });
  return { id: alertId(task.id, at), at, title: alertTitle(task.text), body };
}

/** Desktop reminders of calendar events, sorted by time; none while reminders are off. */
export function eventDesktopAlerts(s: AppState, t: Translate, now: Date = new Date(), lang: string = i18n.language): Alert[] {
  const settings = s.settings as AlertSettings;
  if (!alertsOn(settings)) return [];
  const out: Alert[] = [];
  for (const e of s.journal) {
    if (!isEvent(e) || e.migratedTo || !e.due || e.alertsOff) continue;
    if (typeof e.skipDate === 'string' && e.skipDate === e.date) continue;
    const task = eventAlertTask(e);
    for (const m of alertsOf(task, settings, now)) {
      const at = m.when.getTime();
      const body = m.kind === 'at' ? t('x129b.bodyNow') : t('x129b.body', { when: dueLabel(task.due ?? '', now, lang) });
      out.push({ id: alertId(e.id, at), at, title: alertTitle(e.text), body });
    }
  }
  return out.sort((a, b) => a.at - b.at);
}

/** The ids of the lists whose hidden flag is set. */
export function hiddenListIds(s: AppState): string[] {
  return s.categories.filter((c) => c.hidden).map((c) => c.id);
}

/** The complete list for the host: tasks, card notes and events, the 200 earliest. */
export function buildDesktopAlerts(
  s: AppState,
  hidden: readonly string[],
  t: Translate,
  enabled = true,
  now: Date = new Date(),
  lang: string = i18n.language,
): Alert[] {
  const settings = s.settings as AlertSettings;
  if (!enabled || !alertsOn(settings)) return [];
  const wide = withDocAlerts(s);
  const scope = alertScope(s);
  const hiddenSet = new Set(hidden);
  const me = signedInUser()?.uid;
  const list: Alert[] = [];
  for (const task of wide.tasks) {
    if (hiddenSet.has(task.categoryId)) continue;
    if (!myAlertTask(scope, task, me)) continue;
    if (inProcedureList(wide, task)) continue;
    for (const m of alertsOf(task, settings, now)) list.push(taskAlert(task, m, t, now, lang));
  }
  list.push(...eventDesktopAlerts(s, t, now, lang));
  // Stable: at the same millisecond tasks stay ahead of events.
  list.sort((a, b) => a.at - b.at);
  return list.slice(0, MAX_DESKTOP_ALERTS);
}

let chain: Promise<void> = Promise.resolve();

/**
 * Builds the list and hands it to the host. Calls run one after another; a
 * failing call is dropped and the host keeps its previous list. Outside the
 * desktop host nothing happens.
 */
export function syncTaskAlerts(s: AppState, hidden: readonly string[], t: Translate, enabled = true): Promise<void> {
  const run = chain.then(async () => {
    if (!IS_DESKTOP) return;
    setDesktopAlerts(buildDesktopAlerts(s, hidden, t, enabled));
  });
  chain = run.catch(() => {});
  return chain;
}

const text80 = (v: unknown) => (typeof v === 'string' ? v.slice(0, TITLE_CHARS) : '');
const orNull = (v: unknown) => (v === undefined ? null : v);

/**
 * Everything the list depends on apart from the clock; the list is rebuilt
 * when this changes.
 */
export function alertsSignature(s: AppState, lang: string): string {
  const st = s.settings ?? ({} as AppState['settings']);
  const tasks = s.tasks
    .filter((x) => x.due)
    .map((x) => {
      const rep = x.repeat as Repetition | undefined;
      return [
        x.id,
        x.categoryId,
        x.due,
        !!x.done,
        !!x.alertsOff,
        orNull(x.alertKeys),
        orNull(x.alertCustom),
        orNull(x.alertAck),
        orNull(x.alertSnooze),
        orNull(x.dueBy),
        text80(x.text),
        rep ? [orNull(rep.rules), orNull(rep.max), orNull(rep.count), !!rep.frozen, orNull(rep.snooze)] : null,
        orNull(x.occ),
      ];
    });
  const notes = s.journal
    .filter((j) => isDoc(j) && j.due)
    .map((j) => [j.id, j.due, !!j.alertsOff, orNull(j.alertKeys), orNull(j.alertCustom), orNull(j.alertAck), orNull(j.alertSnooze), orNull(j.dueBy), text80(j.text)]);
  // Skipping or migrating an event also changes whether it reminds.
  const events = s.journal
    .filter((j) => j.folderId === CALENDAR_EVENTS)
    .map((j) => [j.id, orNull(j.due), orNull(j.alertKeys), orNull(j.alertCustom), !!j.alertsOff, text80(j.text), orNull(j.date), orNull(j.skipDate), orNull(j.migratedTo)]);
  return JSON.stringify([
    !!st.taskAlerts,
    orNull(st.alertKeys),
    orNull(st.alertAm),
    orNull(st.alertPm),
    orNull(st.alertAmOn),
    orNull(st.alertPmOn),
    orNull(st.notifySound),
    hiddenListIds(s),
    lang,
    tasks,
    notes,
    events,
  ]);
}
