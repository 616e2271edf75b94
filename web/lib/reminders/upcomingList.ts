// Every task and list reminder still ahead, up to a year, for the reminders
// screens. Repeating tasks give their occurrences, others their due.
import { byId } from '../organizer/common';
import { inProcedureList, listAnchorOf } from '../organizer/tasks';
import { INBOX_ID } from '../store/initial';
import type { AppState, Task } from '../store/types';
import { type Repetition, upcoming as occurrences } from './repeat';
import { type DueStamp, stamp } from './stamps';

export const MAX_OCCURRENCES = 1200;
export type UpcomingMode = 'reminders' | 'rules';

export interface UpcomingOccurrence {
  key: string;
  taskId: string;
  listId?: string;
  at: DueStamp;
  isList: boolean;
  isRule: boolean;
}

const repOf = (t: Task) => t.repeat as unknown as Repetition | undefined;
const marked = (t: Task, s: string) => !!t.occ && Object.prototype.hasOwnProperty.call(t.occ, s) && !!t.occ[s];

function visible(s: AppState, t: Task): boolean {
  if (t.shareCat) return true;
  const l = byId(s.categories, t.categoryId);
  if (t.categoryId === INBOX_ID || l?.isInbox) return true;
  return !!l && !l.hidden;
}

/** Candidates: open tasks with a due in shown lists; of a list only its current anchor. */
function candidates(s: AppState): Task[] {
  return s.tasks.filter((t) => {
    if (t.done || !t.due || t.archivedAt || !visible(s, t)) return false;
    if (t.listAnchor) return listAnchorOf(s, t.categoryId)?.id === t.id;
    return !inProcedureList(s, t);
  });
}

export function upcoming(s: AppState, mode: UpcomingMode, days = 365, now: Date = new Date()): UpcomingOccurrence[] {
  const ns = stamp(now);
  const limit = stamp(new Date(now.getTime() + days * 86_400_000));
  const out: UpcomingOccurrence[] = [];
  for (const t of candidates(s)) {
    const rep = repOf(t);
    if ((mode === 'rules') !== !!rep) continue;
    const base = { taskId: t.id, isList: !!t.listAnchor, isRule: !!rep, ...(t.listAnchor ? { listId: t.categoryId } : {}) };
    if (rep) {
      for (const at of occurrences(rep, t.due, MAX_OCCURRENCES, (x) => marked(t, x), limit)) out.push({ key: `${t.id}@${at}`, at, ...base });
    } else if (t.due! <= limit && t.due! >= ns && !marked(t, t.due!)) {
      out.push({ key: `${t.id}@${t.due}`, at: t.due!, ...base });
    }
  }
  return out.sort((a, b) => (a.at < b.at ? -1 : a.at > b.at ? 1 : a.key < b.key ? -1 : a.key > b.key ? 1 : 0));
}

/** The number of visible open repeating tasks. */
export function recurringCount(s: AppState): number {
  return candidates(s).filter((t) => !!repOf(t) && !repOf(t)!.ended).length;
}
