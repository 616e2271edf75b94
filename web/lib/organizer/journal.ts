// Diary pages, card journals and card notes. Card notes remind through
// temporary tasks that exist only inside computations, never in the store.

import type { AppState, JournalEntry, Task } from '../store/types';
import { byId, nowIso, patchIn, refusal, type Refusal, signedInUser } from './common';

export const MY_JOURNAL = 'my-journal';
export const CALENDAR_EVENTS = 'calendar-events';
export const JOURNAL_MAX_WORDS = 1000;
export const DOC_MAX_WORDS = JOURNAL_MAX_WORDS;
export const JOURNAL_TITLE_CHARS = 70;
export const CRM_TYPES = ['clients', 'leads', 'suppliers'];
export const JOURNAL_ORDER_KEY = 'tallora.journalOldFirst.v1';

const REMINDER_FIELDS = ['due', 'alertKeys', 'alertCustom', 'alertAck', 'alertSnooze', 'alertsOff', 'dueBy'] as const;

const IDEO_G = /[\u3040-\u30ff\u3400-\u4dbf\u4e00-\u9fff\uf900-\ufaff\uac00-\ud7af]/g;

/** Same counting as task texts: ideographs count one word per two. */
function words(text: string): number {
  const s = String(text ?? '');
  const ideo = (s.match(IDEO_G) ?? []).length;
  return s.replace(IDEO_G, ' ').split(/\s+/).filter(Boolean).length + Math.ceil(ideo / 2);
}

export function journalTextBlock(text: string): Refusal | null {
  return words(text) > JOURNAL_MAX_WORDS ? refusal('tooManyWords', 'orgLimits.journalWords', { max: JOURNAL_MAX_WORDS }) : null;
}

/** What a journal box keeps of typed text: a change that would pass 1,000 words has no effect. */
export function journalInput(previous: string, next: string): string {
  return words(next) > JOURNAL_MAX_WORDS ? previous : next;
}

const cleanJournalTitle = (t: string | undefined | null) =>
  String(t ?? '')
    .replace(/\s+/g, ' ')
    .trim()
    .slice(0, JOURNAL_TITLE_CHARS)
    .trim();

const newestFirst = (a: JournalEntry, b: JournalEntry) => ((a.createdAt ?? '') < (b.createdAt ?? '') ? 1 : (a.createdAt ?? '') > (b.createdAt ?? '') ? -1 : 0);

export const isDoc = (r: JournalEntry | null | undefined) => !!r && r.crm === true;
export const isDocId = (s: AppState, id: string) => isDoc(byId(s.journal, id));

export function myJournal(s: AppState): JournalEntry[] {
  return s.journal.filter((j) => j.folderId === MY_JOURNAL).sort(newestFirst);
}

export function searchMyJournal(entries: readonly JournalEntry[], query: string, locale?: string): JournalEntry[] {
  const q = query.trim().toLocaleLowerCase(locale);
  if (!q) return [...entries];
  return entries.filter((e) => `${e.text ?? ''}\n${e.title ?? ''}`.toLocaleLowerCase(locale).includes(q) || (e.title ?? '').toLocaleLowerCase(locale).includes(q));
}

export function addMyJournal(s: AppState, id: string, text: string, title?: string): AppState {
  const t = (text ?? '').trim();
  const ti = cleanJournalTitle(title);
  if ((!t && !ti) || journalTextBlock(t)) return s;
  const e: JournalEntry = { id, folderId: MY_JOURNAL, text: t, createdAt: nowIso() };
  if (ti) e.title = ti;
  return { ...s, journal: [...s.journal, e] };
}

export function updateMyJournal(s: AppState, id: string, text: string, title?: string): AppState {
  const t = (text ?? '').trim();
  const ti = cleanJournalTitle(title);
  if ((!t && !ti) || journalTextBlock(t)) return s;
  return patchIn(s, 'journal', id, (e) => {
    if (e.folderId !== MY_JOURNAL) return null;
    const r: JournalEntry = { ...e, text: t, updatedAt: nowIso() };
    if (ti) r.title = ti;
    else delete r.title;
    return r;
  });
}

export function journalOf(s: AppState, folderId: string): JournalEntry[] {
  return s.journal.filter((j) => j.folderId === folderId && !isDoc(j)).sort(newestFirst);
}

export function addJournal(s: AppState, id: string, folderId: string, text: string): AppState {
  const t = (text ?? '').trim();
  if (!t || journalTextBlock(t)) return s;
  return { ...s, journal: [...s.journal, { id, folderId, text: t, createdAt: nowIso() }] };
}

export function updateJournal(s: AppState, id: string, text: string): AppState {
  const t = (text ?? '').trim();
  if (!t || journalTextBlock(t)) return s;
  return patchIn(s, 'journal', id, (e) => ({ ...e, text: t, updatedAt: nowIso() }));
}

/** Permanent: card journal records do not go to the trash. */
export function deleteJournal(s: AppState, id: string): AppState {
  const journal = s.journal.filter((j) => j.id !== id);
  return journal.length === s.journal.length ? s : { ...s, journal };
}

export function docsOf(s: AppState, cardId: string): JournalEntry[] {
  return s.journal.filter((j) => j.folderId === cardId && isDoc(j)).sort(newestFirst);
}

export function addDoc(s: AppState, id: string, cardId: string, text: string): AppState {
  const t = (text ?? '').trim();
  if (!t || journalTextBlock(t)) return s;
  const e: JournalEntry = { id, folderId: cardId, text: t, createdAt: nowIso(), crm: true };
  const u = signedInUser();
  if (u) {
    e.by = u.uid;
    if (u.name) e.byName = u.name;
  }
  return { ...s, journal: [...s.journal, e] };
}

export function editDoc(s: AppState, id: string, text: string): AppState {
  const t = (text ?? '').trim();
  if (!t || journalTextBlock(t)) return s;
  return patchIn(s, 'journal', id, (e) => (isDoc(e) ? { ...e, text: t, updatedAt: nowIso() } : null));
}

/** The temporary task through which a card note reminds; none without its card. */
export function docAlertTask(s: AppState, note: JournalEntry): Task | undefined {
  if (!isDoc(note) || !note.folderId) return undefined;
  const card = byId(s.folders, note.folderId);
  if (!card) return undefined;
  const t: Task = {
    id: note.id,
    categoryId: card.categoryId,
    folderId: card.id,
    text: note.text ?? '',
    important: false,
    done: false,
    createdAt: note.createdAt ?? '',
    order: 0,
  };
  for (const k of REMINDER_FIELDS) if (note[k] !== undefined) (t as Record<string, unknown>)[k] = note[k];
  return t;
}

export function withDocAlerts(s: AppState): AppState {
  const extra = s.journal.filter((j) => isDoc(j) && j.due).map((j) => docAlertTask(s, j)).filter((t): t is Task => !!t);
  return extra.length ? { ...s, tasks: [...s.tasks, ...extra] } : s;
}

/** Runs a task operation on a card note through its temporary task and stores the reminder fields back. */
export function viaDoc(s: AppState, id: string, op: (state: AppState) => AppState): AppState {
  const note = byId(s.journal, id);
  if (!note) return s;
  const temp = docAlertTask(s, note);
  if (!temp) return s;
  const after = op({ ...s, tasks: [...s.tasks, temp] });
  const res = after.tasks.find((t) => t.id === id);
  if (!res) return s;
  const n: JournalEntry = { ...note };
  for (const k of REMINDER_FIELDS) {
    if (res[k] === undefined) delete n[k];
    else (n as Record<string, unknown>)[k] = res[k];
  }
  return {
    ...after,
    tasks: after.tasks.filter((t) => t !== res && t.id !== id),
    journal: after.journal.map((j) => (j.id === id ? n : j)),
  };
}
