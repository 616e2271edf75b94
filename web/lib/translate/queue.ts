// Identification and translation of task texts, one task at a time, when the engine is there.
import type { Task } from '../store/types';
import { currentHash, nextStep, withLang, withTranslation, type TrEntry } from './cache';
import { engineAvailable, identifyLang, toTraditional, translateText } from './engine';

export const QUEUE_DELAY_MS = 50;
export const MAX_FAILURES = 3;
export const IDENTIFY_CHARS = 1000;

export interface TrSink {
  /** Store the changed task (write on) or keep it in this run's cache. */
  save(task: Task, write: boolean): void;
}

/** This page run's results: source languages by task and hash, translations by task, hash and language. */
const langs = new Map<string, string>();
const translations = new Map<string, TrEntry>();
const failures = new Map<string, number>();
const queued = new Set<string>();
const jobs: { task: Task; lang: string; write: boolean; sink: TrSink }[] = [];
let timer: ReturnType<typeof setTimeout> | null = null;
let running = false;
const listeners = new Set<() => void>();

export function cachedLang(id: string, hash: string): string | undefined {
  return langs.get(id + '|' + hash);
}
export function cachedTranslation(id: string, hash: string, lang: string): TrEntry | undefined {
  return translations.get(id + '|' + hash + '|' + lang);
}
export function onCacheChange(fn: () => void): () => void {
  listeners.add(fn);
  return () => listeners.delete(fn);
}

/** The task with this run's cached results laid over its stored cache. */
export function withRunCache(task: Task, lang: string): Task {
  const h = currentHash(task);
  const l = cachedLang(task.id, h);
  let t = task;
  if (l !== undefined && nextStep(t, lang) === 'identify') t = withLang(t, l);
  const tr = cachedTranslation(task.id, h, lang);
  if (tr) t = withTranslation(t, h, lang, tr);
  return t;
}

/** Queues a task when a step is due; nothing is queued without an engine. */
export function requestTr(task: Task, lang: string, write: boolean, sink: TrSink): boolean {
  if (!engineAvailable()) return false;
  const key = task.id + '|' + lang;
  if (queued.has(key) || (failures.get(key) ?? 0) >= MAX_FAILURES) return false;
  if (!nextStep(withRunCache(task, lang), lang)) return false;
  queued.add(key);
  jobs.push({ task, lang, write, sink });
  if (!timer && !running) timer = setTimeout(run, QUEUE_DELAY_MS);
  return true;
}

async function run(): Promise<void> {
  timer = null;
  running = true;
  while (jobs.length) {
    const job = jobs.shift()!;
    const key = job.task.id + '|' + job.lang;
    try {
      await step(job.task, job.lang, job.write, job.sink);
    } catch {
      failures.set(key, (failures.get(key) ?? 0) + 1);
    }
    queued.delete(key);
  }
  running = false;
  listeners.forEach((fn) => fn());
}

async function step(task0: Task, lang: string, write: boolean, sink: TrSink): Promise<void> {
  let task = withRunCache(task0, lang);
  const h = currentHash(task);
  if (nextStep(task, lang) === 'identify') {
    const src = (((task.title as string | undefined) ?? '') + '\n' + (task.text ?? '')).slice(0, IDENTIFY_CHARS);
    const found = await identifyLang(src);
    if (found == null) throw new Error('not identified');
    task = withLang(task, found);
    langs.set(task.id + '|' + h, (task.tr17 as { l: string }).l);
  }
  if (nextStep(task, lang) === 'translate') {
    const from = (task.tr17 as { l: string }).l;
    const fix = (s: string | null) => (s != null && lang === 'zh' ? toTraditional(s) : s);
    const tx = fix(await translateText(task.text ?? '', from, lang));
    if (tx == null) throw new Error('not translated');
    const title = (task.title as string | undefined) ?? '';
    const ti = title ? fix(await translateText(title, from, lang)) ?? undefined : undefined;
    const entry: TrEntry = { tx: tx.trim(), ...(ti ? { ti } : {}) };
    translations.set(task.id + '|' + h + '|' + lang, entry);
    task = withTranslation(task, h, lang, entry);
  }
  sink.save(task, write);
}
