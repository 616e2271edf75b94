// A duration in whole minutes as words: "1 hr 5 min", "2 hr", "10 min".
type T = (key: string, params?: Record<string, string | number>) => string;

export function durationName(t: T, ms: number): string {
  const n = Math.round(ms / 60_000);
  const h = Math.floor(n / 60);
  const m = n % 60;
  if (h && m) return t('x154a.durHM', { h, m });
  if (h) return t('x154a.durH', { h });
  return t('x154a.durM', { m });
}

export const durationOf = (hours: number, minutes: number) => (60 * hours + minutes) * 60_000;
