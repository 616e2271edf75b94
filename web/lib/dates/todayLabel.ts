// The small "today" label of the screen headers: the month's name, or, with
// an alternative calendar, the month and today's alternative date in turn.
// One counter serves every label on the page, so all of them change together.
import { useSyncExternalStore } from 'react';
import { isAltCalendar } from './altCalendar';
import { altToday } from './boundary';
import { intlLang } from './format';

export function monthName(now: Date, lang: string): string {
  try {
    return new Intl.DateTimeFormat(intlLang(lang), { month: 'long' }).format(now);
  } catch {
    return String(now.getMonth() + 1);
  }
}

/** The label's text for a press count; the month name when the alternative date is empty. */
export function todayLabelText(now: Date, lang: string, calendar: string | null | undefined, presses: number): string {
  if (!calendar || !isAltCalendar(calendar) || presses % 2 === 0) return monthName(now, lang);
  return altToday(now, calendar) || monthName(now, lang);
}

let presses = 0;
const listeners = new Set<() => void>();

export function pressTodayLabel(): void {
  presses++;
  for (const l of [...listeners]) l();
}

export function todayLabelPresses(): number {
  return presses;
}

function subscribe(l: () => void): () => void {
  listeners.add(l);
  return () => listeners.delete(l);
}

export function useTodayLabelPresses(): number {
  return useSyncExternalStore(subscribe, todayLabelPresses, todayLabelPresses);
}
