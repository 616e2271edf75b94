// The per-task cache of the detected source language and its translations, kept in the task's tr17 field.
import type { Task } from '../store/types';

export const APP_LANGS = ['he', 'en', 'es', 'ru', 'ar', 'zh', 'ja'] as const;

export interface TrEntry {
  tx: string;
  ti?: string;
}
export interface TrCache {
  h: string;
  l: string;
  t?: Record<string, TrEntry>;
}
export interface TrView {
  title: string;
  text: string;
  from: string;
}

/** FNV-1a over UTF-16 code units of title, U+0001, text; base 36 with its own length appended. */
export function srcHash(title: string | undefined, text: string | undefined): string {
  const s = (title ?? '').trim() + '\u0001' + (text ?? '').trim();
  let h = 2166136261;
  for (let i = 0; i < s.length; i++) {
    h ^= s.charCodeAt(i);
    h = Math.imul(h, 16777619) >>> 0;
  }
  const b = h.toString(36);
  return b + '.' + b.length.toString(36);
}

const OLD_CODES: Record<string, string> = { iw: 'he', ji: 'yi', in: 'id' };

export function normLang(code: string | null | undefined): string {
  if (!code) return '';
  const c = code.trim().replace('_', '-');
  if (!c || c.toLowerCase() === 'und' || /-latn$/i.test(c)) return '';
  const base = c.split('-')[0].toLowerCase();
  return OLD_CODES[base] ?? base;
}

const LETTER = /[^\p{Nd}\s\p{P}\p{S}]/gu;

/** Two characters that are neither digits, white space, punctuation nor symbols. */
export function worthIdentify(title: string | undefined, text: string | undefined): boolean {
  const m = ((title ?? '') + (text ?? '')).match(LETTER);
  return !!m && m.length >= 2;
}

export function readCache(task: Task): TrCache | null {
  const c = task.tr17 as TrCache | undefined;
  if (!c || typeof c !== 'object' || typeof c.h !== 'string' || typeof c.l !== 'string') return null;
  return c;
}

export function currentHash(task: Task): string {
  return srcHash(task.title as string | undefined, task.text);
}

export function nextStep(task: Task, appLang: string): 'identify' | 'translate' | null {
  if (!worthIdentify(task.title as string | undefined, task.text)) return null;
  const c = readCache(task);
  if (!c || c.h !== currentHash(task)) return 'identify';
  if (!c.l || c.l === appLang) return null;
  if (c.t?.[appLang]) return null;
  return 'translate';
}

export function withLang(task: Task, lang: string | null | undefined): Task {
  const h = currentHash(task);
  const l = normLang(lang);
  const old = readCache(task);
  const keep = old && old.h === h && old.l === l && old.t ? { t: old.t } : {};
  const next: Task = { ...task, tr17: { h, l, ...keep } };
  if ((APP_LANGS as readonly string[]).includes(l)) next.lang = l;
  return next;
}

export function withTranslation(task: Task, hash: string, lang: string, entry: TrEntry): Task {
  const c = readCache(task);
  if (!c || c.h !== hash || currentHash(task) !== hash) return task;
  const e: TrEntry = { tx: entry.tx.trim() };
  if (entry.ti) e.ti = entry.ti;
  return { ...task, tr17: { ...c, t: { ...(c.t ?? {}), [lang]: e } } };
}

export function pickTranslation(task: Task, appLang: string): TrView | null {
  const c = readCache(task);
  if (!c || c.h !== currentHash(task) || !c.l || c.l === appLang) return null;
  const e = c.t?.[appLang];
  if (!e) return null;
  return { title: e.ti ?? '', text: e.tx, from: c.l };
}

/** Two caches of the same source: a's language when set, translations of both with a's winning. */
export function mergeCache(a: TrCache | null | undefined, b: TrCache | null | undefined, hash: string): TrCache | null {
  const A = a && a.h === hash ? a : null;
  const B = b && b.h === hash ? b : null;
  if (!A) return B;
  if (!B) return A;
  const t = { ...(B.t ?? {}), ...(A.t ?? {}) };
  return { h: hash, l: A.l || B.l, ...(Object.keys(t).length ? { t } : {}) };
}
