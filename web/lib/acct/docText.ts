// The text model of a read document: cleaned lines per page, built from PDF text items or OCR words.

export const MAX_LINE_CHARS = 4000;
export const TEXT_LAYER_MIN = 40;

/** A piece of text with its box: [text, x, y, width, height, rtl]; y grows downwards. */
export type TextItem = [string, number, number, number, number, (0 | 1)?];

export interface DocPage {
  lines: string[];
}

export interface DocTextIn {
  pages: DocPage[];
  pagesTotal: number;
  src: 'ocr' | 'pdf' | 'none';
  engine?: string;
}

const DIR_MARKS = /[\u200e\u200f\u202a-\u202e\u2066-\u2069\u061c\ufeff]/g;
// Control characters except U+0001, tab, line feed and carriage return; C1 controls; private use; specials.
const CONTROLS = /[\u0000\u0002-\u0008\u000b\u000c\u000e-\u001f\u007f-\u009f\ue000-\uf8ff\ufff0-\uffff]/g;
const HEB_LETTER = /[\u05d0-\u05ea]/;

/** Cleans one line so the field parsers see one spelling of digits, quotes, dashes and spaces. */
export function normalizeText(line: string): string {
  let s = String(line ?? '')
    .replace(CONTROLS, '')
    .replace(DIR_MARKS, '')
    .replace(/[\u0660-\u0669]/g, (c) => String(c.charCodeAt(0) - 0x0660))
    .replace(/[\u06f0-\u06f9]/g, (c) => String(c.charCodeAt(0) - 0x06f0))
    .replace(/(\d)\u066b(?=\d)/g, '$1.')
    .replace(/(\d)\u066c(?=\d)/g, '$1,')
    .replace(/[\u00a0\u2007\u202f\u2009\u200a]/g, ' ')
    .replace(/[\u201c\u201d\u201e\u201f\u2033\u05f4]/g, '"')
    .replace(/[\u2018\u2019\u201a\u201b\u2032`\u05f3]/g, "'")
    .replace(/[\u2010-\u2015\u2212]/g, '-')
    .replace(/\uff04/g, '$');
  // A Hebrew label whose parenthesised part came out mirrored: "א) text (" reads "א (text)".
  s = s.replace(/([\u05d0-\u05ea]) ?\)([^()]{1,24})\((?!\d)/g, (_m, l: string, inner: string) => `${l} (${inner.trim()})`);
  // Grouped euro and rouble amounts written "1 234 567,89 €": the blanks are thousands points.
  s = s.replace(/(^|[^\d.,])(\d{1,3}(?: \d{3}){1,3},\d{2})(?= ?(?:€|₽|EUR|RUB|руб))/g, (_m, pre: string, amt: string) => pre + amt.replace(/ /g, '.'));
  return s.replace(/[ \t]+/g, ' ').trim();
}

export function normalizeLines(lines: readonly string[]): string[] {
  const out: string[] = [];
  for (const l of lines) {
    const n = normalizeText(String(l ?? '').slice(0, MAX_LINE_CHARS));
    if (n) out.push(n);
  }
  return out;
}

const NUM_ONLY = /^[\s\d.,'/:%+\-\u2010-\u2015\u2212\u200e\u200f\u202a-\u202e\u2066-\u2069\u061c₪$€£]*$/;
const isNumOnly = (t: string) => NUM_ONLY.test(t);
const hasDigit = (t: string) => /\d/.test(t);
const RTL_LETTER = /[\u0590-\u05ff\u0600-\u06ff\u0750-\u077f\u08a0-\u08ff\ufb1d-\ufdff\ufe70-\ufeff]/g;
const LATIN_LETTER = /[A-Za-z\u00c0-\u024f]/g;

interface Piece {
  t: string;
  x: number;
  y: number;
  w: number;
  h: number;
}

interface Row {
  y: number;
  h: number;
  items: Piece[];
}

function isRtlLine(items: readonly Piece[]): boolean {
  const text = items.map((i) => i.t).join(' ');
  const r = text.match(RTL_LETTER)?.length ?? 0;
  const l = text.match(LATIN_LETTER)?.length ?? 0;
  return r >= 1 && r >= 0.4 * (r + l);
}

// Joins the pieces of a number that a right-to-left layout split apart, read left to right.
function mergeNumbers(run: Piece[]): Piece {
  const parts = [...run].sort((a, b) => a.x - b.x);
  let text = '';
  for (let i = 0; i < parts.length; i++) {
    const p = parts[i].t;
    const next = parts[i + 1]?.t;
    // ".50₪" + "12" (the integer part drawn to the right of its decimals) reads "₪12.50".
    const dec = /^([₪$€£]?)\.(\d+)([₪$€£]?)$/.exec(p.trim());
    if (dec && next !== undefined && /^\d{1,2}$/.test(next.trim())) {
      text += `${dec[1]}${dec[3]}${next.trim()}.${dec[2]}`;
      i++;
      continue;
    }
    // "12" + "50." reads "12.50".
    if (/\d$/.test(p) && !p.includes('.') && next !== undefined && /^\d{2}\.$/.test(next.trim())) {
      text += `${p}.${next.trim().slice(0, 2)}`;
      i++;
      continue;
    }
    text += p;
  }
  const x0 = Math.min(...run.map((p) => p.x));
  const x1 = Math.max(...run.map((p) => p.x + p.w));
  return { t: text, x: x0, y: run[0].y, w: x1 - x0, h: Math.max(...run.map((p) => p.h)) };
}

function orderRtl(items: Piece[]): Piece[] {
  const prepared = items.map((p) => {
    const m = /^(.*\d.*):\s*$/.exec(p.t);
    return m && isNumOnly(p.t) ? { ...p, t: `: ${m[1].trim()}` } : p;
  });
  const byRight = [...prepared].sort((a, b) => b.x + b.w - (a.x + a.w));
  const out: Piece[] = [];
  for (let i = 0; i < byRight.length; ) {
    const run = [byRight[i]];
    let j = i + 1;
    if (isNumOnly(byRight[i].t)) {
      while (j < byRight.length && isNumOnly(byRight[j].t)) {
        const prev = run[run.length - 1];
        const next = byRight[j];
        if (Math.abs(next.x + next.w - prev.x) > 0.15 * Math.max(prev.h, next.h)) break;
        run.push(next);
        j++;
      }
    }
    out.push(run.length > 1 && run.some((p) => hasDigit(p.t)) ? mergeNumbers(run) : run[0]);
    if (run.length > 1 && !run.some((p) => hasDigit(p.t))) out.push(...run.slice(1));
    i = j;
  }
  return out;
}

function joinPieces(items: readonly Piece[], rtl: boolean): string {
  let s = '';
  let prev: Piece | null = null;
  for (const it of items) {
    if (prev) {
      const gap = rtl ? prev.x - (it.x + it.w) : it.x - (prev.x + prev.w);
      const h = it.h;
      if (gap > 1.5 * h) s += '  ';
      else if (gap > 0.15 * h && !s.endsWith(' ') && !it.t.startsWith(' ')) s += ' ';
    }
    s += it.t;
    prev = it;
  }
  return s;
}

const DATE_END = /\s{2}(\d{1,2})([./-])\d{1,2}\2\d{2,4}$/;
const DATE_START = /^\d{1,2}([./-])\d{1,2}\1\d{2,4}/;

/** Lines of one page from its text items, in reading order, right-to-left lines included. */
export function linesFromItems(items: readonly TextItem[]): string[] {
  const pieces: Piece[] = [];
  for (const it of items ?? []) {
    if (!Array.isArray(it)) continue;
    const [t, x, y, w, h] = it;
    if (typeof t !== 'string' || !t.trim()) continue;
    if (![x, y].every(Number.isFinite)) continue;
    pieces.push({ t, x, y, w: Number.isFinite(w) ? Math.max(0, w) : 0, h: Math.max(1, Number.isFinite(h) && h > 0 ? h : 8) });
  }
  if (!pieces.length) return [];
  pieces.sort((a, b) => a.y - b.y || a.x - b.x);
  const rows: Row[] = [];
  for (const p of pieces) {
    const num = isNumOnly(p.t);
    const row = rows.find((r) => {
      const minH = Math.min(r.h, p.h);
      if (Math.abs(r.y - p.y) <= Math.max(2, minH / 2)) return true;
      return num && Math.abs(r.y + r.h - (p.y + p.h)) <= Math.max(1, minH / 5);
    });
    if (row) {
      row.items.push(p);
      row.h = Math.max(row.h, p.h);
    } else rows.push({ y: p.y, h: p.h, items: [p] });
  }
  rows.sort((a, b) => a.y - b.y);
  const lines: string[] = [];
  for (const r of rows) {
    const rtl = isRtlLine(r.items);
    const ordered = rtl ? orderRtl(r.items) : [...r.items].sort((a, b) => a.x - b.x);
    const raw = joinPieces(ordered, rtl);
    const cols = raw.split(/ {2,}|\t+/).map((c) => normalizeText(c)).filter(Boolean);
    const line = cols.join('  ');
    if (line) lines.push(line);
  }
  const rtlLines = lines.filter((l) => /[\u0590-\u05ff\u0600-\u06ff]/.test(l)).length;
  if (rtlLines >= 2) {
    return lines.map((l) => {
      if (!DATE_END.test(l) || DATE_START.test(l)) return l;
      const cols = l.split(/ {2,}/);
      const beforeDate = cols.slice(0, -1).join(' ');
      if (!/\d[.,]\d{2}(?!\d)/.test(beforeDate)) return l;
      return cols.reverse().join('  ');
    });
  }
  return lines;
}

export function docTextOf(pageLines: readonly (readonly string[])[], src: DocTextIn['src'], engine?: string, pagesTotal?: number): DocTextIn {
  const pages = pageLines.map((lines) => ({ lines: [...lines] }));
  return { pages, pagesTotal: pagesTotal ?? pages.length, src, ...(engine ? { engine } : {}) };
}

export const allLines = (doc: Pick<DocTextIn, 'pages'>): string[] => doc.pages.flatMap((p) => p.lines);

export function hasTextLayer(doc: Pick<DocTextIn, 'pages'>): boolean {
  return allLines(doc).join('').replace(/\s+/g, '').length >= TEXT_LAYER_MIN;
}

/** Hebrew or Arabic letters anywhere in the text. */
export function isRtlText(text: string): boolean {
  return /[\u0590-\u05ff\u0600-\u06ff\u0750-\u077f\u08a0-\u08ff\ufb1d-\ufdff\ufe70-\ufeff]/.test(String(text ?? ''));
}

export const hasHebrew = (text: string) => HEB_LETTER.test(text);
