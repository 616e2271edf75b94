// The named colours the interface is drawn from.

export interface Shade {
  main: string;
  soft: string;
  text: string;
  ink: string;
  gradient?: readonly string[];
}

function channels(hex: string): [number, number, number] {
  const h = hex.replace('#', '');
  return [0, 2, 4].map((i) => parseInt(h.slice(i, i + 2), 16)) as [number, number, number];
}

function toHex(c: readonly number[]): string {
  return '#' + c.map((v) => Math.round(v).toString(16).padStart(2, '0')).join('').toUpperCase();
}

/** Moves each channel toward white by k. */
export function lighten(hex: string, k: number): string {
  return toHex(channels(hex).map((c) => c + (255 - c) * k));
}

/** Moves each channel of `from` toward `to` by k. */
export function mixHex(from: string, to: string, k: number): string {
  const a = channels(from);
  const b = channels(to);
  return toHex(a.map((c, i) => c + (b[i] - c) * k));
}

function generated(base: string, ink: string): Shade {
  return {
    main: lighten(base, 0.25),
    soft: lighten(base, 0.92),
    text: '#111111',
    ink,
    gradient: [base, lighten(base, 0.3), lighten(base, 0.6), lighten(base, 0.85), '#FFFFFF'],
  };
}

export const PALETTE: Readonly<Record<string, Shade>> = {
  blue: { main: '#5BA4E6', soft: '#EEF5FC', text: '#FFFFFF', ink: '#3D86D4' },
  turquoise: { main: '#3CC4C0', soft: '#ECF9F8', text: '#FFFFFF', ink: '#1FA19D' },
  green: { main: '#5CC08A', soft: '#EEF8F2', text: '#FFFFFF', ink: '#3AA56C' },
  yellow: { main: '#F8E08E', soft: '#FEFAEC', text: '#3B3000', ink: '#B48A12' },
  orange: { main: '#F29A4C', soft: '#FDF3EA', text: '#FFFFFF', ink: '#D9772A' },
  red: { main: '#EB6F6F', soft: '#FCEFEF', text: '#FFFFFF', ink: '#D64F4F' },
  pink: { main: '#F08FB8', soft: '#FDF1F6', text: '#FFFFFF', ink: '#D9609A' },
  gray: { main: '#7A8796', soft: '#F2F4F6', text: '#FFFFFF', ink: '#5E6B78' },
  purple: { main: '#9B7BE0', soft: '#F4F0FC', text: '#FFFFFF', ink: '#7A56C9' },
  gradTurquoise: generated('#3CC4C0', '#1FA19D'),
  gradGreen: generated('#5CC08A', '#3AA56C'),
  gradYellow: generated('#F5D565', '#B48A12'),
  gradOrange: generated('#F29A4C', '#D9772A'),
  gradRed: generated('#EB6F6F', '#D64F4F'),
  gradPink: generated('#F08FB8', '#D9609A'),
  gradGray: generated('#7A8796', '#5E6B78'),
  gradPurple: generated('#9B7BE0', '#7A56C9'),
  gradBlue: {
    main: '#8CC3F0',
    soft: '#F1F7FD',
    text: '#111111',
    ink: '#3D86D4',
    gradient: ['#6FB2EC', '#96C8F1', '#C2DFF7', '#E8F3FC', '#FFFFFF'],
  },
  gradGold: {
    main: '#E3C274',
    soft: '#FCF7EA',
    text: '#111111',
    ink: '#A67C12',
    gradient: ['#D9B25A', '#E6C67F', '#F0DBA8', '#F9EED3', '#FFFFFF'],
  },
  gradSilver: {
    main: '#BCC4CC',
    soft: '#F4F6F8',
    text: '#111111',
    ink: '#5E6B78',
    gradient: ['#A7B0BA', '#BFC6CE', '#D6DBE0', '#ECEFF2', '#FFFFFF'],
  },
};

export const COLOR_KEYS = ['blue', 'turquoise', 'green', 'yellow', 'orange', 'red', 'pink', 'gray'] as const;
export const DEFAULT_COLOR = 'blue';
export const GRADIENT_KEYS = [
  'gradYellow',
  'gradBlue',
  'gradTurquoise',
  'gradGreen',
  'gradOrange',
  'gradRed',
  'gradPink',
  'gradPurple',
  'gradGray',
] as const;
export const APP_SOLID_KEYS = ['yellow', 'blue', 'turquoise', 'green', 'orange', 'red', 'pink', 'purple', 'gray'] as const;
export const DEFAULT_APP_COLOR = 'gradYellow';

export const BLUE_APP_COLORS: readonly string[] = ['blue', 'gradBlue', 'turquoise', 'gradTurquoise', 'gradPurple', 'purple'];

/** Colour families, for the press mark. */
export const COLOR_FAMILIES: Readonly<Record<string, readonly string[]>> = {
  blue: BLUE_APP_COLORS,
  green: ['green', 'gradGreen'],
  yellow: ['yellow', 'gradYellow', 'gradGold'],
  orange: ['orange', 'gradOrange'],
  red: ['red', 'gradRed'],
  pink: ['pink', 'gradPink'],
  gray: ['gray', 'gradGray', 'gradSilver'],
};

export function familyOf(key: string | null | undefined): string | null {
  if (!key) return null;
  for (const [family, keys] of Object.entries(COLOR_FAMILIES)) if (keys.includes(key)) return family;
  return null;
}

export const INK = {
  primary: '#111111',
  secondary: '#111111',
  placeholder: '#6B6B6B',
  icon: '#7A7F86',
  card: '#FFFFFF',
  border: '#E6DFCC',
  done: '#2FA866',
  danger: '#D64545',
} as const;

export const PAGE_BACKGROUNDS: Readonly<Record<string, readonly string[]>> = {
  cream: ['#FFFFFF', '#FBF5E6', '#F3E4BC'],
  white: ['#FAFAF8', '#F6F6F3'],
  pearl: ['#FFFFFF', '#F4F5F7', '#E7E9ED'],
  sky: ['#FFFFFF', '#EEF5FC', '#DCEAF8'],
  mint: ['#FFFFFF', '#EEF8F2', '#DCF0E3'],
};
export const PAGE_BG_KEYS = ['white', 'cream', 'pearl', 'sky', 'mint'] as const;
export const DEFAULT_PAGE_BG = 'white';

/** The stops of a page background key; the default for an unknown one. */
export function pageBackground(key: string | null | undefined): readonly string[] {
  return (key && PAGE_BACKGROUNDS[key]) || PAGE_BACKGROUNDS[DEFAULT_PAGE_BG];
}

export const WRITE_BOX_HEIGHT = 92;
export const WRITE_BOX_MAX = 300;
export const SWITCH_ON = '#9BE3B0';

export const SKY = '#3A9AD9';
export const ACCENT_ORANGE = '#F28C28';
export const LOGO_GOLD = ['#FBEFC4', '#EBCF7E', '#F8E6A8', '#DDB65C', '#F3DD95'] as const;

export const STAR_COLORS: ReadonlyArray<{ key: string; hex: string }> = [
  { key: 'green', hex: '#2EAD5B' },
  { key: 'gold', hex: '#D4AF37' },
  { key: 'silver', hex: '#A7AFB8' },
  { key: 'bronze', hex: '#B8733A' },
  { key: 'purple', hex: '#8E5BD6' },
  { key: 'blue', hex: '#3A9AD9' },
  { key: 'yellow', hex: '#F5C518' },
  { key: 'turquoise', hex: '#1FB5B0' },
  { key: 'orange', hex: '#F28C28' },
  { key: 'peach', hex: '#FFA987' },
  { key: 'cherry', hex: '#7B1E2B' },
];
export const DEFAULT_STAR_COLOR = 'green';
export const STAR_COLOR_KEYS: readonly string[] = STAR_COLORS.map((s) => s.key);

export const LIST_STAR_SCALE = 0.8;
export const MARK_INK = '#111111';

/** Glyph sizes of cards and tree rows. */
export const CARD_GLYPH_WIDE = 26;
export const CARD_GLYPH_PHONE = 20;
export const CARD_BOX_K = 1.2;
export const TREE_K_WIDE = 1.05;
export const FOLDER_ICON_UP_WIDE = 1.1;
export const DESKTOP_ICON_K = 0.95;
export const PHONE_CARD_H_K = 1.15;
export const PHONE_CARD_H_K2 = 1.2;
export const LIST_CARD_ICON_K = 0.88;
export const STAR_PER_PX = 1 / 32.5;
export const CARD_WORDS = 1.15;

/** A palette entry; the default app colour's for an unknown key. */
export function shadeOf(key: string | null | undefined): Shade {
  return (key && PALETTE[key]) || PALETTE[DEFAULT_APP_COLOR];
}

/** Background of a selected card: the soft colour 28% of the way to the main one. */
export function selectedSoft(entry: Shade): string {
  return mixHex(entry.soft, entry.main, 0.28);
}

function markHexFor(appColor: string): string {
  return BLUE_APP_COLORS.includes(appColor) ? ACCENT_ORANGE : SKY;
}

/** The mark where the user pressed: it must stand out from both the app and the item colour. */
export function pressMarkColor(appColor: string, itemColor?: string | null): string {
  const mark = markHexFor(appColor);
  const markFamily = mark === ACCENT_ORANGE ? 'orange' : 'blue';
  if (familyOf(itemColor) === markFamily) {
    const s = shadeOf(appColor);
    return s.gradient?.[0] ?? s.main;
  }
  return mark;
}

export function starColorFor(appColor: string): string {
  return markHexFor(appColor);
}

export function accentFor(appColor: string): { bg: string; icon: string } {
  return { bg: starColorFor(appColor), icon: '#FFFFFF' };
}

export function accentGradFor(appColor: string): { colors: readonly string[]; icon: string } {
  return BLUE_APP_COLORS.includes(appColor)
    ? { colors: ['#FFB877', '#F28C28'], icon: '#FFFFFF' }
    : { colors: ['#7CC0EC', '#3A9AD9'], icon: '#FFFFFF' };
}

export function starHex(key: string | null | undefined): string {
  return STAR_COLORS.find((s) => s.key === key)?.hex ?? SKY;
}

/** The card's own colour does not change the star. */
export function effectiveStarColor(hex: string, _cardHex?: string | null): string {
  return hex;
}

export function cardHexOf(key: string | null | undefined): string | null {
  return (key && PALETTE[key]?.main) || null;
}
