// Reading what the user types into the review sheet: a day and an amount.

const THREE_DECIMALS = new Set(['BHD', 'IQD', 'JOD', 'KWD', 'LYD', 'OMR', 'TND']);

/** A calendar day as "YYYY-MM-DD", or null; day-first unless the order says month-first. */
export function parseDay(text: string, order: 'DMY' | 'MDY' = 'DMY'): string | null {
  const s = String(text ?? '').trim();
  let y: number, m: number, d: number;
  const iso = /^(\d{4})[-./](\d{1,2})[-./](\d{1,2})$/.exec(s);
  const loc = /^(\d{1,2})[-./](\d{1,2})[-./](\d{2}|\d{4})$/.exec(s);
  if (iso) [y, m, d] = [+iso[1], +iso[2], +iso[3]];
  else if (loc) {
    const [a, b] = [+loc[1], +loc[2]];
    [d, m] = order === 'MDY' ? [b, a] : [a, b];
    y = loc[3].length === 2 ? 2000 + +loc[3] : +loc[3];
  } else return null;
  if (m < 1 || m > 12 || d < 1) return null;
  const last = new Date(Date.UTC(y, m, 0)).getUTCDate();
  if (d > last) return null;
  return `${y}-${String(m).padStart(2, '0')}-${String(d).padStart(2, '0')}`;
}

/** An amount whichever of comma and point separates the decimals; rounded to the currency's minor unit. */
export function parseAmount(text: string, currency?: string | null): number | null {
  let s = String(text ?? '').replace(/[\s\u00a0\u202f']/g, '').replace(/[^\d.,-]/g, '');
  if (!/\d/.test(s)) return null;
  const neg = s.startsWith('-');
  s = s.replace(/-/g, '');
  const places = THREE_DECIMALS.has(String(currency ?? '').toUpperCase()) ? 3 : 2;
  const lastComma = s.lastIndexOf(',');
  const lastPoint = s.lastIndexOf('.');
  let dec = -1;
  if (lastComma >= 0 && lastPoint >= 0) dec = Math.max(lastComma, lastPoint);
  else {
    const sep = lastComma >= 0 ? ',' : lastPoint >= 0 ? '.' : '';
    if (sep) {
      const parts = s.split(sep);
      const tail = parts[parts.length - 1];
      // One separator followed by exactly three digits is a thousands mark, unless the currency has three decimals.
      const thousands = parts.length > 2 || (tail.length === 3 && places !== 3);
      if (!thousands) dec = s.lastIndexOf(sep);
    }
  }
  const whole = (dec >= 0 ? s.slice(0, dec) : s).replace(/[.,]/g, '');
  const frac = dec >= 0 ? s.slice(dec + 1).replace(/[.,]/g, '') : '';
  const n = Number((whole || '0') + (frac ? '.' + frac : ''));
  if (!Number.isFinite(n)) return null;
  const f = 10 ** places;
  const v = Math.round(n * f) / f;
  return neg ? -v : v;
}
