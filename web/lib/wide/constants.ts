import { TEXT_SCALE } from '../ui/textSize';

export const WIDE_ENABLED = true;
/** Window width (px) from which the layout is wide. */
export const WIDE_MIN = 700;
export const MENU_WIDTH = 322;
export const MENU_DEFAULT = 410;
export const MENU_FLOOR = 200;
export const MENU_MAX = 805;
export const MENU_ABS_MIN = 200;
export const DIVIDER_W = 14;
/** Card icons and selection marks when wide (24 otherwise). */
export const CARD_ICON = 31;
export const CARD_ICON_NARROW = 24;
export const MENU_NAME_MAX = 16 * TEXT_SCALE;
export const MENU_WIDTH_KEY = 'tallora.wide.menuWidth';
/** Stacks kept in each tab's pane history. */
export const PANE_HISTORY_MAX = 10;
/** The latest a new pane screen waits for its layout before it is shown. */
export const PANE_SHOW_MAX_MS = 250;

export const TABS = ['index', 'cabinets', 'groups', 'categories', 'tasks'] as const;
export type Tab = (typeof TABS)[number];

export function isTab(x: unknown): x is Tab {
  return typeof x === 'string' && (TABS as readonly string[]).includes(x);
}
