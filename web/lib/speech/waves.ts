// The voice memo's moving wave: 31 bars shifted by one every tick.
export const WAVE_BARS = 31;
export const WAVE_TICK_MS = 100;
export const LEVEL_FRESH_MS = 600;
export const WAVE_COLORS = ['#FFFFFF', '#C8952C', '#33BB7A'] as const;

/** The recogniser's volume (about -2 to 10) as 0..1. */
export function levelOf(value: number): number {
  return Math.min(1, Math.max(0, (value + 2) / 12));
}

export function nextBar(lastLevel: number | null, levelAge: number, listening: boolean, random: number): number {
  if (lastLevel != null && levelAge <= LEVEL_FRESH_MS) return 0.1 + 0.9 * lastLevel;
  if (listening) return 0.15 + 0.35 * random;
  return 0.06;
}

export function shiftWave(bars: readonly number[], bar: number): number[] {
  return [...bars.slice(1), bar];
}

/** Bars are tallest in the middle. */
export function barHeight(height: number, index: number): number {
  return Math.max(6, Math.round(height * (1 - Math.abs(index - 15) / 19) * 110));
}

export function clockText(seconds: number): string {
  const m = Math.floor(seconds / 60);
  const s = Math.floor(seconds % 60);
  return String(m).padStart(2, '0') + ':' + String(s).padStart(2, '0');
}

/** settings.micWaves: 0 to 2 (older states kept a flag). */
export function waveIndex(v: unknown): number {
  if (typeof v === 'number' && v >= 0 && v <= 2) return Math.floor(v);
  return v === true ? 1 : 0;
}
