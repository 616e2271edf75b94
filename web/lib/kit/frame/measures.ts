// Sizes and inks of the page header and the navigation bar.
export const HEAD_BOX = 38;
export const HEAD_ICON = 38;
export const PH_TAP = 34;
export const PH_HEAD_ICON = 24;
export const HOME_ICON_PHONE = 24;
export const HOME_ICON_WIDE = 31;
export const PANE_SLOT_ICON = 31;
export const NAV_ICON = 31;
export const PH_UNDO_SIZE = 26;
export const NAV_CELL = 38;
export const NAV_GAP = 24;
export const PANE_GROUP_GAP = 2 * NAV_GAP + 31;
export const NAV_WIDTH = 348;
export const TILE_INNER = 0.72;
export const LOGO_BG = '#16213F';
export const BACK_OFF = '#B5B9BF';
export const ARROW_RING = '#16213F';
export const LOGO_CORNER = 0.2265625;
export const BAR_TO_MAIN_GAP = 6;
/** Narrow-window factors. */
export const PH127 = { bar: 1.1, gap: 0.8, backGap: 0.4, logo: 1.1, icon: 1.05, undo: 1.12 } as const;
/** Only the brand header has this bottom line: white over dark. */
export const FRAME_LINE = { white: 3, dark: 3, color: '#16213F' } as const;
export const PLAIN_RADIUS = 26;
export const TITLE_SIZES = { narrow: { title: 18.2, card: 18, first: 20.9 }, wide: { title: 20, card: 19.8, first: 23 }, subtitle: 15 } as const;
export const DISABLED_OPACITY = 0.4;
