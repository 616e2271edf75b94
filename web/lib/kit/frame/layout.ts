// Pure measures of the screen frame and the page header.
import { MENU_ABS_MIN, MENU_WIDTH } from '../../wide/constants';

/** Width the side menu is drawn at, from the menu minimum, the stored width and the window. */
export function shownMenuWidth(menuMin: number, stored: number, windowW: number): { shown: number; floor: number } {
  const floor = Math.min(menuMin > 0 ? Math.max(MENU_ABS_MIN, menuMin) : MENU_WIDTH, windowW / 2);
  const shown = Math.round(Math.max(floor, Math.min(stored, windowW - 360)));
  return { shown, floor };
}

/** The menu width while the divider is dragged by dx from a start width. */
export function dividerWidth(start: number, dx: number, floor: number, screenRtl: boolean): number {
  return Math.max(floor, screenRtl ? start - dx : start + dx);
}

/** On a tab screen other than Home the English tab name follows a translated title. */
export function wideTitle(title: string, opts: { tab?: string | null; brand?: boolean; lang: string; englishTab: string }): string {
  const { tab, brand, lang, englishTab } = opts;
  if (!tab || tab === 'index' || brand || lang === 'en' || !englishTab || englishTab === title) return title;
  return `${title} \u00B7 ${englishTab}`;
}

/** Buttons of the wide home bar that fold into the "more" drop-down, first folded first. */
export const FOLD_ORDER = ['archive', 'recent', 'info', 'add', 'search'] as const;
export type Foldable = (typeof FOLD_ORDER)[number];

/**
 * How many of the present foldable buttons must fold so the row fits, or
 * "compact" when it does not fit even with all of them folded.
 */
export function foldFor(avail: number, fixed: number, button: number, present: readonly Foldable[]): { folded: Foldable[]; compact: boolean } {
  const order = FOLD_ORDER.filter((k) => present.includes(k));
  for (let n = 0; n <= order.length; n++) {
    if (fixed + (present.length - n) * button <= avail) return { folded: order.slice(0, n), compact: false };
  }
  return { folded: order, compact: true };
}

/** Side of the back/forward square. */
export function backSide(icon: number, w: number, h: number): number {
  return Math.max(icon, Math.min(Math.round(icon * 1.15), w, h - 2));
}

/** Splits a pane title into the first word (drawn larger) and the rest; `prefixes` are dropped with their " - ". */
export function titleWords(title: string, prefixes: readonly string[] = []): { first: string; rest: string } {
  let t = title;
  for (const p of prefixes) {
    if (p && t.startsWith(p + ' - ')) t = t.slice(p.length + 3);
  }
  for (const whole of ['Do It', 'Instant Memo']) {
    if (t === whole || t.startsWith(whole + ' ')) return { first: whole, rest: t.slice(whole.length).trimStart() };
  }
  const m = /^(\S+)\s*(.*)$/s.exec(t);
  return m ? { first: m[1], rest: m[2] } : { first: t, rest: '' };
}

/** The rows of the "more" drop-down, in their order, for a header state. */
export type MoreRow = 'add' | 'search' | 'recent' | 'shared' | 'archive' | 'settings' | 'cashflow' | 'tips' | 'zoom' | 'info';
export function moreRows(o: { narrow: boolean; wideBrand: boolean; canAdd: boolean; hasInfo: boolean; folded: readonly Foldable[] }): MoreRow[] {
  const f = (k: Foldable) => o.folded.includes(k);
  const rows: MoreRow[] = [];
  if (o.canAdd && (f('add') || o.narrow)) rows.push('add');
  if (f('search') || o.narrow) rows.push('search');
  if (!(o.wideBrand && !f('recent'))) rows.push('recent');
  if (o.narrow) rows.push('shared');
  if (!(o.wideBrand && !f('archive'))) rows.push('archive');
  if (o.narrow) rows.push('settings');
  rows.push('cashflow', 'tips', 'zoom');
  if (o.hasInfo && (f('info') || o.narrow)) rows.push('info');
  return rows;
}

/** The text key of a tab's title. */
export const tabTitleKey = (tab: string): string => (tab === 'index' ? 'tabs.home' : 'tabs.' + tab);
