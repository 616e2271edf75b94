import { describe, expect, it } from 'vitest';
import type { Task } from '../store/types';
import { mergeCache, nextStep, normLang, pickTranslation, srcHash, withLang, withTranslation, worthIdentify } from './cache';
import { TRADITIONAL_PAIRS, toTraditionalChars } from './traditional';
import { engineAvailable } from './engine';
import { requestTr } from './queue';

const task = (text: string, title?: string, extra: Partial<Task> = {}): Task =>
  ({ id: 't1', categoryId: 'inbox', text, title, important: false, done: false, createdAt: '2026-01-01T00:00:00.000Z', order: 0, ...extra }) as Task;

describe('source hash', () => {
  it('is FNV-1a of trimmed title, U+0001 and trimmed text, in base 36 with its length', () => {
    // FNV-1a of the single character U+0001 (empty title and text).
    const h = ((0x811c9dc5 ^ 1) * 16777619) % 2 ** 32;
    const want = (h >>> 0).toString(36);
    expect(srcHash('', '')).toBe(want + '.' + want.length.toString(36));
    expect(srcHash('  T ', ' x\n')).toBe(srcHash('T', 'x'));
    expect(srcHash('a', 'b')).not.toBe(srcHash('ab', ''));
    expect(srcHash('', 'שלום')).toMatch(/^[0-9a-z]+\.[0-9a-z]+$/);
  });
  it('matches a big-integer FNV-1a over UTF-16 units for texts of every script', () => {
    for (const [ti, tx] of [['', 'Buy milk'], ['Title', 'לקנות חלב'], ['', '买牛奶 😀'], ['x', 'Купить молоко']]) {
      const s = ti.trim() + '\u0001' + tx.trim();
      let h = 2166136261n;
      for (let i = 0; i < s.length; i++) h = ((h ^ BigInt(s.charCodeAt(i))) * 16777619n) % 2n ** 32n;
      const b = h.toString(36);
      expect(srcHash(ti, tx)).toBe(b + '.' + b.length.toString(36));
    }
  });
});

describe('language codes', () => {
  it.each([
    [undefined, ''], ['', ''], [' und ', ''], ['sr-Latn', ''], ['SR-LATN', ''], ['en_US', 'en'], ['iw', 'he'], ['ji', 'yi'], ['in-ID', 'id'], [' ZH-hant-TW ', 'zh'], ['ja', 'ja'],
  ])('%s -> %s', (code, want) => {
    expect(normLang(code as string | undefined)).toBe(want);
  });
});

describe('worth identifying', () => {
  it.each([
    ['', '12 34 !!', false], ['', 'a', false], ['a', '1', false], ['a', 'b', true], ['', '☺☺ 42', false], ['', 'שלום', true], ['', '牛奶', true],
  ])('%j %j', (title, text, want) => expect(worthIdentify(title, text)).toBe(want));
});

describe('next step and the cache', () => {
  it('identifies, then translates, then needs nothing; an edit starts over', () => {
    let t = task('לקנות חלב');
    expect(nextStep(t, 'en')).toBe('identify');
    t = withLang(t, 'iw');
    expect(t.lang).toBe('he');
    expect(nextStep(t, 'en')).toBe('translate');
    expect(nextStep(t, 'he')).toBeNull();
    const h = srcHash(undefined, t.text);
    t = withTranslation(t, h, 'en', { tx: ' Buy milk ', ti: 'Milk' });
    expect(nextStep(t, 'en')).toBeNull();
    expect(pickTranslation(t, 'en')).toEqual({ title: 'Milk', text: 'Buy milk', from: 'he' });
    expect(pickTranslation(t, 'he')).toBeNull();
    const edited = { ...t, text: 'לקנות לחם' };
    expect(nextStep(edited, 'en')).toBe('identify');
    expect(pickTranslation(edited, 'en')).toBeNull();
  });
  it('never identifies digits and punctuation; an unknown source needs no translation', () => {
    expect(nextStep(task('12:30 - 14:00!'), 'en')).toBeNull();
    expect(nextStep(withLang(task('mystery words'), 'und'), 'en')).toBeNull();
    expect(withLang(task('mystery'), 'xx').lang).toBeUndefined();
  });
  it('keeps translations only when hash and language stay; a stale hash stores nothing', () => {
    let t = withLang(task('hola amigo'), 'es');
    const h = srcHash(undefined, 'hola amigo');
    t = withTranslation(t, h, 'en', { tx: 'hello friend' });
    expect((withLang(t, 'es').tr17 as { t?: object }).t).toBeDefined();
    expect((withLang(t, 'pt').tr17 as { t?: object }).t).toBeUndefined();
    expect(withTranslation(t, 'stale.1', 'ru', { tx: 'x' })).toBe(t);
    const edited = { ...t, text: 'adiós' };
    expect(withTranslation(edited, h, 'ru', { tx: 'x' })).toBe(edited);
  });
  it('merges two caches of one hash, the first winning; another hash is ignored', () => {
    const a = { h: 'h', l: '', t: { en: { tx: 'A' } } };
    const b = { h: 'h', l: 'es', t: { en: { tx: 'B' }, ru: { tx: 'R' } } };
    expect(mergeCache(a, b, 'h')).toEqual({ h: 'h', l: 'es', t: { en: { tx: 'A' }, ru: { tx: 'R' } } });
    expect(mergeCache({ ...a, l: 'fr' }, b, 'h')?.l).toBe('fr');
    expect(mergeCache(a, { ...b, h: 'other' }, 'h')).toEqual(a);
    expect(mergeCache({ ...a, h: 'x' }, b, 'h')).toEqual(b);
    expect(mergeCache(null, null, 'h')).toBeNull();
  });
});

describe('this host', () => {
  it('has no engine, so nothing is ever queued', () => {
    expect(engineAvailable()).toBe(false);
    expect(requestTr(task('hola amigo'), 'en', true, { save: () => { throw new Error('saved'); } })).toBe(false);
  });
});

describe('traditional characters', () => {
  it('replaces each simplified character that has a pair and leaves the rest', () => {
    expect(TRADITIONAL_PAIRS()).toBeGreaterThan(2400);
    expect(toTraditionalChars('买牛奶')).toBe('買牛奶');
    expect(toTraditionalChars('东京 abc 123')).toBe('東京 abc 123');
    expect(toTraditionalChars('國語')).toBe('國語');
    expect(toTraditionalChars('')).toBe('');
  });
});
