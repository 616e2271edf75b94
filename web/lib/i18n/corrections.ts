// The text corrections applied to a found text, in a fixed order. The data
// lives in locales/corrections.ts; these functions only apply it.
import type {
  AccountCorrection,
  CorrectionData,
  KeyCorrection,
  LastSentenceCorrection,
  Pairs,
  SentenceCorrection,
  WordCorrection,
} from '../../locales/corrections';

export interface CorrectionContext {
  readonly lang: string;
  /** the key after aliasing */
  readonly key: string;
  readonly gender?: string;
  /** table text of another key in this language and gender, English fallback, uncorrected */
  readonly raw: (key: string) => string | undefined;
}

function namespaceOf(key: string): string {
  const dot = key.indexOf('.');
  return dot < 0 ? key : key.slice(0, dot);
}

function replaceAllPairs(text: string, pairs: Pairs | undefined): string {
  if (!pairs) return text;
  let out = text;
  for (const [from, to] of pairs) if (from) out = out.split(from).join(to);
  return out;
}

export function correctAccount(text: string, ctx: CorrectionContext, data: AccountCorrection): string {
  let out = text;
  if (data.announceKeys.includes(ctx.key)) {
    const slogan = ctx.raw(data.sloganKey);
    if (slogan) out = `${out}\n\n${slogan}`;
  }
  if (ctx.key === data.bodyKey) {
    const sep = '\n## ';
    const parts = out.split(sep);
    if (parts.length === data.pieces) {
      const intro = ctx.raw(data.introKey);
      if (intro !== undefined) parts[0] = intro;
      for (const [index, key] of Object.entries(data.pieceBodies)) {
        const i = Number(index);
        const body = ctx.raw(key);
        if (body === undefined || i <= 0 || i >= parts.length) continue;
        const heading = parts[i].split('\n')[0];
        parts[i] = `${heading}\n${body}`;
      }
      out = parts.join(sep);
    }
  }
  return out;
}

const escapeRe = (s: string) => s.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
const wordCache = new Map<string, RegExp>();

function wordRe(word: string): RegExp {
  let re = wordCache.get(word);
  if (!re) {
    re = new RegExp(`(?<![\\p{L}\\p{N}_])${escapeRe(word)}(?![\\p{L}\\p{N}_])`, 'giu');
    wordCache.set(word, re);
  }
  re.lastIndex = 0;
  return re;
}

function keepFirstCase(found: string, replacement: string): string {
  const first = found.charAt(0);
  if (first !== first.toLowerCase() && replacement) {
    return replacement.charAt(0).toUpperCase() + replacement.slice(1);
  }
  return replacement;
}

export function correctWords(text: string, ctx: CorrectionContext, data: WordCorrection): string {
  if (!data.namespaces.includes(namespaceOf(ctx.key))) return text;
  const words = data.words[ctx.lang as keyof typeof data.words];
  if (!words) return text;
  // Placeholder names are code, not words: "{{events}}" must stay as it is.
  return text
    .split(/(\{\{[A-Za-z0-9_]+\}\})/)
    .map((part, i) => {
      if (i % 2 === 1) return part;
      let out = part;
      for (const [word, replacement] of words) out = out.replace(wordRe(word), (m) => keepFirstCase(m, replacement));
      return out;
    })
    .join('');
}

export function correctKeyed(text: string, ctx: CorrectionContext, data: KeyCorrection): string {
  const lang = ctx.lang as keyof typeof data.keys;
  let out = text;
  const forKey = data.keys[lang]?.[ctx.key];
  if (typeof forKey === 'string') out = forKey;
  else if (forKey) out = replaceAllPairs(out, forKey);
  return replaceAllPairs(out, data.general[lang]);
}

export function correctSentence(text: string, ctx: CorrectionContext, data: SentenceCorrection): string {
  if (ctx.key !== data.key) return text;
  const pair = data.sentences[ctx.lang as keyof typeof data.sentences];
  return pair ? replaceAllPairs(text, [pair]) : text;
}

export function dropLastSentence(text: string, ctx: CorrectionContext, data: LastSentenceCorrection): string {
  if (ctx.key !== data.key) return text;
  const pattern = data.patterns[ctx.lang as keyof typeof data.patterns];
  if (!pattern) return text;
  const trimmed = text.trimEnd();
  const last = trimmed.charAt(trimmed.length - 1);
  if (last !== '.' && last !== '。') return text;
  const body = trimmed.slice(0, -1);
  const start = Math.max(body.lastIndexOf('.'), body.lastIndexOf('。')) + 1;
  if (start <= 0) return text; // the only sentence stays
  const sentence = trimmed.slice(start);
  pattern.lastIndex = 0;
  if (!pattern.test(sentence)) return text;
  return trimmed.slice(0, start).trimEnd();
}

/** All corrections, in their order. */
export function applyCorrections(text: string, ctx: CorrectionContext, data: CorrectionData): string {
  let out = correctAccount(text, ctx, data.account);
  out = correctWords(out, ctx, data.words);
  out = correctKeyed(out, ctx, data.keyed);
  out = correctSentence(out, ctx, data.sentence);
  return dropLastSentence(out, ctx, data.lastSentence);
}
