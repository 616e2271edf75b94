// A task moved into a repeating list follows the list's reminder: its own
// reminder fields are kept aside and come back when it moves out again.
import type { AppState, OwnAlerts, Task } from './types';

export const OWN_ALERT_FIELDS = ['due', 'repeat', 'alertKeys', 'alertCustom', 'dueBy'] as const;

export interface RecurringResult {
  state: AppState;
  /** Ids of tasks that moved into a repeating list. */
  inEvents: string[];
}

/** Local date and time to the minute: "YYYY-MM-DDTHH:MM". */
export function dueStamp(d: Date): string {
  const p = (n: number) => String(n).padStart(2, '0');
  return `${d.getFullYear()}-${p(d.getMonth() + 1)}-${p(d.getDate())}T${p(d.getHours())}:${p(d.getMinutes())}`;
}

let resumeRepeat: (task: Task, now: Date) => Task = (t) => t;
/** The repetition rules install how a restored repetition resumes from now. */
export function setResumeFromNow(fn: (task: Task, now: Date) => Task): void {
  resumeRepeat = fn;
}

const has = (t: Task, k: string) => Object.prototype.hasOwnProperty.call(t, k) && t[k] !== undefined;

export function recurringMoves(prev: AppState, next: AppState, now: Date): RecurringResult {
  if (prev.tasks === next.tasks) return { state: next, inEvents: [] };
  // Most changes keep tasks in place: look at the same index first and build
  // the id map only when the order shifted.
  let before: Map<string, Task> | null = null;
  const oldOf = (t: Task, i: number): Task | undefined => {
    const same = prev.tasks[i];
    if (same && same.id === t.id) return same;
    before ??= new Map(prev.tasks.map((x) => [x.id, x] as const));
    return before.get(t.id);
  };
  let rec: ((id: string) => boolean) | null = null;
  const isRec = (id: string): boolean => {
    if (!rec) {
      const now = new Set(next.categories.filter((c) => c.recurring).map((c) => c.id));
      const known = new Set(next.categories.map((c) => c.id));
      const was = new Set(prev.categories.filter((c) => c.recurring).map((c) => c.id));
      rec = (x) => now.has(x) || (!known.has(x) && was.has(x));
    }
    return rec(id);
  };
  const inEvents: string[] = [];
  let tasks: Task[] | null = null;

  next.tasks.forEach((t, i) => {
    if (t === prev.tasks[i]) return;
    const old = oldOf(t, i);
    if (!old || old.categoryId === t.categoryId || t.listAnchor || t.shareCat) return;
    const fromRec = isRec(old.categoryId);
    const toRec = isRec(t.categoryId);
    let out: Task | null = null;
    if (!fromRec && toRec) {
      inEvents.push(t.id);
      if (OWN_ALERT_FIELDS.some((k) => has(t, k))) {
        const kept: OwnAlerts = {};
        const n: Task = { ...t };
        for (const k of OWN_ALERT_FIELDS) {
          if (has(t, k)) (kept as Record<string, unknown>)[k] = structuredClone(t[k]);
          delete n[k];
        }
        delete n.alertAck;
        delete n.alertSnooze;
        n.ownAlerts98 = kept;
        out = n;
      }
    } else if (fromRec && !toRec && t.ownAlerts98 && !OWN_ALERT_FIELDS.some((k) => has(t, k))) {
      let n: Task = { ...t, ...structuredClone(t.ownAlerts98) };
      delete n.ownAlerts98;
      delete n.alertAck;
      delete n.alertSnooze;
      if (n.repeat) n = resumeRepeat(n, now);
      else if (typeof n.due === 'string' && n.due < dueStamp(now)) n.alertAck = dueStamp(now);
      out = n;
    }
    if (out) {
      tasks ??= next.tasks.slice();
      tasks[i] = out;
    }
  });
  return { state: tasks ? { ...next, tasks } : next, inEvents };
}
