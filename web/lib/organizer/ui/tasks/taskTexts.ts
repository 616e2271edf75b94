// Short texts shown on task cards: "when" stamps, step progress, authors.
import type { Task } from '../../../store/types';
import { formatShortDate } from '../../../i18n/format';

type T = (key: string, params?: Record<string, string | number>) => string;

const pad = (n: number) => String(n).padStart(2, '0');

function sameDay(a: Date, b: Date): boolean {
  return a.getFullYear() === b.getFullYear() && a.getMonth() === b.getMonth() && a.getDate() === b.getDate();
}

export function isToday(iso: string, now: Date = new Date()): boolean {
  const d = new Date(iso);
  return !Number.isNaN(d.getTime()) && sameDay(d, now);
}

/** Hours and minutes in the language's way, two digits each. */
export function timeOf(iso: string, lang?: string): string {
  const d = new Date(iso);
  if (Number.isNaN(d.getTime())) return '';
  try {
    return new Intl.DateTimeFormat(lang, { hour: '2-digit', minute: '2-digit' }).format(d);
  } catch {
    return `${d.getHours()}:${pad(d.getMinutes())}`;
  }
}

export function whenText(iso: string, t: T, lang?: string, now: Date = new Date()): string {
  const d = new Date(iso);
  if (Number.isNaN(d.getTime())) return '';
  const yesterday = new Date(now.getFullYear(), now.getMonth(), now.getDate() - 1);
  if (sameDay(d, now)) return `${t('tasksTab.today')}, ${timeOf(iso, lang)}`;
  if (sameDay(d, yesterday)) return `${t('tasksTab.yesterday')}, ${timeOf(iso, lang)}`;
  return formatShortDate(lang, d);
}

/** Day, month and two-digit year in the order of the language. */
export function shortDate(iso: string, lang?: string): string {
  const d = new Date(iso);
  if (Number.isNaN(d.getTime())) return '';
  return formatShortDate(lang ?? 'he', d, true);
}

export function stampText(iso: string, lang?: string): string {
  const day = shortDate(iso, lang);
  return day ? `${day} · ${timeOf(iso, lang)}` : '';
}

export function stepsProgress(task: Pick<Task, 'steps'>): string | null {
  const steps = task.steps ?? [];
  if (!steps.length) return null;
  return `${steps.filter((s) => s.done).length}/${steps.length}`;
}

export function whoName(uid: string | undefined, storedName: string | undefined, t: T, me?: string | null, members?: Record<string, string>): string {
  if (!uid || (me && uid === me)) return t('share.you');
  return members?.[uid] || storedName || t('share.someone');
}
