// The 20 colour designs of the clock faces: ten palettes, each as a gradient
// face (designs 0-9) and as a solid one (10-19).
export const DESIGN_COUNT = 20;
export const DEFAULT_DESIGN = 0;
export const DESIGN_PICK_ORDER: readonly number[] = [10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9];

export type Paint = string | 'gold' | 'spark';

export const GOLD_STOPS: readonly [string, number][] = [
  ['#FFF8DC', 0], ['#E6BC52', 0.22], ['#FFFFFF', 0.42], ['#F0CD6A', 0.6], ['#C8952C', 0.82], ['#F7DE8E', 1],
];
export const SPARK_STOPS: readonly [string, number][] = [['#FFFFFF', 0], ['#E6EEF7', 0.5], ['#FFFFFF', 1]];

interface Palette {
  base: string | 'app';
  ink: string | 'app';
  letters: Paint;
  marks: string;
  hands: Paint;
}

const WHITE = '#FFFFFF';
const NAVY = '#0D1631';
export const PALETTES: readonly Palette[] = [
  { base: '#22325A', ink: NAVY, letters: 'gold', marks: '#E6BC52', hands: 'spark' },
  { base: '#22325A', ink: NAVY, letters: WHITE, marks: WHITE, hands: 'gold' },
  { base: 'app', ink: 'app', letters: NAVY, marks: WHITE, hands: NAVY },
  { base: '#5BA4E6', ink: '#3D86D4', letters: WHITE, marks: WHITE, hands: NAVY },
  { base: '#3CC4C0', ink: '#1FA19D', letters: WHITE, marks: WHITE, hands: NAVY },
  { base: '#5CC08A', ink: '#3AA56C', letters: WHITE, marks: WHITE, hands: NAVY },
  { base: '#F29A4C', ink: '#D9772A', letters: WHITE, marks: WHITE, hands: NAVY },
  { base: '#EB6F6F', ink: '#D64F4F', letters: WHITE, marks: WHITE, hands: NAVY },
  { base: '#F08FB8', ink: '#D9609A', letters: WHITE, marks: WHITE, hands: NAVY },
  { base: '#9B7BE0', ink: '#7A56C9', letters: WHITE, marks: WHITE, hands: NAVY },
];

export interface AppColors {
  /** The interface colour: its gradient's first colour, else its main colour. */
  main: string;
  ink: string;
}

export interface FaceLook {
  /** Colour stops of the face, diagonal; one stop for a solid face. */
  face: string[];
  letters: Paint;
  marks: string;
  hands: Paint;
}

export function designIndex(n: number): number {
  const i = Math.trunc(Number.isFinite(n) ? n : 0) % DESIGN_COUNT;
  return i < 0 ? i + DESIGN_COUNT : i;
}

function lighten(hex: string, amount: number): string {
  const m = /^#?([0-9a-f]{6})$/i.exec(hex.trim());
  if (!m) return hex;
  const v = parseInt(m[1], 16);
  const ch = [(v >> 16) & 255, (v >> 8) & 255, v & 255].map((c) => Math.round(c + (255 - c) * amount));
  return '#' + ch.map((c) => c.toString(16).padStart(2, '0')).join('').toUpperCase();
}

export function faceLook(design: number, app: AppColors): FaceLook {
  const n = designIndex(design);
  const p = PALETTES[n % 10];
  const base = p.base === 'app' ? app.main : p.base;
  const ink = p.ink === 'app' ? app.ink : p.ink;
  const solid = n % 10 < 2 ? '#16213F' : base;
  return {
    face: n < 10 ? [lighten(base, 0.35), base, ink] : [solid],
    letters: p.letters,
    marks: p.marks,
    hands: p.hands,
  };
}

/** A plain colour standing in for a paint where no gradient can be drawn. */
export function paintColor(p: Paint): string {
  return p === 'gold' ? '#E6BC52' : p === 'spark' ? '#F2F6FB' : p;
}

export function stopsOf(p: Paint): readonly [string, number][] | null {
  return p === 'gold' ? GOLD_STOPS : p === 'spark' ? SPARK_STOPS : null;
}

/** Hand angles in degrees, clockwise from twelve. */
export function handAngles(h: number, m: number, s: number): { hour: number; minute: number; second: number } {
  return { hour: 30 * ((h % 12) + m / 60), minute: 6 * (m + s / 60), second: 6 * s };
}

export const HANDS = {
  hour: { length: 230, width: 40 },
  minute: { length: 340, width: 28 },
  second: { length: 380, width: 9 },
  hub: 32,
} as const;
