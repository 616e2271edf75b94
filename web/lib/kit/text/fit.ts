// How names are fitted to a width: shortened to first words, cut with an ellipsis, or shrunk.
import type { FontSpec, Measure } from './measure';

export const FIT_MAX_WORDS = 8;
export const SHORT_MAX_WORDS = 3;
export const ELLIPSIS = '\u2026';
export const SHRINK_K = 0.96;
/** Widths within this of the box still fit. */
const SLACK = 1;

const TRAILING = /[\s\-\u2010-\u2015,:;/|\u00B7(]+$/u;
const stripTrailing = (s: string) => s.replace(TRAILING, '');
const words = (text: string) => text.replace(/\s+/g, ' ').trim().split(' ').filter(Boolean);

/** The forms of a name from longest to shortest: the whole name, then its first few words. */
export function shortNames(text: string): string[] {
  const whole = text.replace(/\s+/g, ' ').trim();
  const ws = words(whole);
  let f = Math.min(SHORT_MAX_WORDS, ws.length - 1);
  // A word after the first that ends a heading ("Acme: ...") caps the short forms at it.
  const k = ws.findIndex((w, i) => i > 0 && /\S[-\u2010-\u2015:|]$/u.test(w));
  if (k > 0) f = Math.min(f, k + 1);
  // A lone dash or bar after the m-th word splits the name there.
  const m = ws.findIndex((w, i) => i > 0 && /^[-\u2010-\u2015|]$/u.test(w));
  if (m >= 2) f = Math.min(f, m);
  const out = [whole];
  for (let n = f; n >= 1; n--) {
    const form = stripTrailing(ws.slice(0, n).join(' '));
    if (form && !out.includes(form)) out.push(form);
  }
  return out;
}

/** The longest form that fits the width, else the shortest. */
export function pickShort(forms: readonly string[], width: number, measure: (s: string) => number): string {
  for (const f of forms) if (measure(f) <= width + SLACK) return f;
  return forms[forms.length - 1] ?? '';
}

/** One line of the text, cut after whole words with an ellipsis when it is too wide. */
export function fitLine(text: string, width: number, measure: (s: string) => number): string {
  const ws = words(text);
  if (ws.length <= 1 || measure(text) <= width + SLACK) return text;
  for (let t = Math.min(ws.length - 1, FIT_MAX_WORDS); t >= 2; t--) {
    const cut = ws.slice(0, t).join(' ') + ELLIPSIS;
    if (measure(cut) <= width + SLACK) return cut;
  }
  return ws[0] + ELLIPSIS;
}

/** Words of a wrapping text, each too wide for the box at a size that fits it. */
export function shrinkWords(text: string, width: number, font: FontSpec, measure: Measure): { word: string; size: number }[] {
  const size = font.fontSize ?? 16;
  return words(text).map((word) => {
    const w = measure(word, { ...font, fontSize: size });
    if (w <= width) return { word, size };
    return { word, size: Math.floor(((size * (width - 1)) / w) * SHRINK_K * 10) / 10 };
  });
}

/** Whether the whole text is drawn big, or only its head. */
export function headSplit(text: string, head: string | undefined, width: number | null, bigWidth: (s: string) => number): { big: string; rest: string } {
  if (width == null || bigWidth(text) <= width + SLACK) return { big: text, rest: '' };
  const h = head && text.startsWith(head) ? head : (/^\S*/.exec(text.trimStart())?.[0] ?? '');
  const start = text.indexOf(h);
  return { big: text.slice(0, start + h.length), rest: text.slice(start + h.length) };
}
