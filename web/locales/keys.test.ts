// Fails when a key used in the code has no text in some language, when a
// plural lacks "other", or when a female key has no base key.
import { describe, expect, it } from 'vitest';
import { NAMESPACES } from './index';
import { checkTables, checkUsedKeys, findDataKeys, findKeys } from '../lib/i18n/check';
import { duplicateRows, type NamespaceTexts } from './types';

// Every source file of the interface as text; tests use made-up keys on purpose.
const SOURCES = import.meta.glob<string>(
  ['/**/*.{ts,tsx}', '!**/node_modules/**', '!**/dist/**', '!**/*.test.{ts,tsx}', '!**/*.d.ts'],
  { query: '?raw', import: 'default', eager: true },
);

describe('text tables', () => {
  it('have every key in all seven languages, plurals with other, female keys with base keys', () => {
    expect(checkTables(NAMESPACES)).toEqual([]);
  });

  it('give each key once per table', () => {
    expect(duplicateRows).toEqual([]);
  });

  it('answer every key the code passes to t()', () => {
    const files = Object.entries(SOURCES);
    expect(files.some(([path]) => path.endsWith('/lib/i18n/state.ts'))).toBe(true);
    const used = files.flatMap(([path, text]) => findKeys(text).map((key) => ({ key, where: path })));
    expect(checkUsedKeys(used, NAMESPACES)).toEqual([]);
  });

  it('answer every key the code hands on as data (refusals, messages, buttons)', () => {
    const isNamespace = (ns: string) => Object.prototype.hasOwnProperty.call(NAMESPACES, ns);
    // The tables themselves hold old keys on purpose (aliases); only code hands keys on.
    const code = Object.entries(SOURCES).filter(([path]) => !path.startsWith('/locales/'));
    expect(code.some(([path]) => path.endsWith('/lib/organizer/hierarchy.ts'))).toBe(true);
    const used = code.flatMap(([path, text]) => findDataKeys(text, isNamespace).map((key) => ({ key, where: path })));
    expect(checkUsedKeys(used, NAMESPACES)).toEqual([]);
  });
});

describe('the table check itself', () => {
  const e = { en: {}, he: {}, ar: {}, es: {}, ja: {}, ru: {}, zh: {} };
  const all = (v: object) => ({ en: v, he: v, ar: v, es: v, ja: v, ru: v, zh: v });

  it.each([
    ['a key missing in one language', { a: { ...all({ k: 'x' }), ja: {} } }, ['a.k: missing in ja']],
    ['a plural without other', { a: { ...all({ n: { other: 'n' } }), ru: { n: { one: 'n' } } } }, ['a.n: plural without "other" in ru']],
    ['a female key without base', { a: { ...all({ k: 'x' }), female: { he: { q: 'y' } } } }, ['a.q: female he key without base key']],
    ['a female table for a language without gender', { a: { ...all({ k: 'x' }), female: { ja: { k: 'y' } } } }, ['a: female table for ja, which has no female forms']],
    ['a female plural may give only one form', { a: { ...all({ n: { one: 'a', other: 'b' } }), female: { he: { n: { one: 'c' } } } } }, []],
    ['text in one language, plural in another', { a: { ...all({ n: 'x' }), es: { n: { one: 'a', other: 'b' } } } }, ['a.n: text in some languages, plural in others']],
    ['a complete table', { a: { ...e, ...all({ k: 'x', deep: { k: 'y' } }) } }, []],
  ])('%s', (_n, tables, want) => {
    expect(checkTables(tables as Record<string, NamespaceTexts>)).toEqual(want);
  });

  it('finds whole literal keys passed to t, bare or as a method', () => {
    const src = [
      `t('a.b'); i18n.t("c.d", { n }); this.t('e.f'); ctx.t( 'g.h' )`,
      `sett('no.1'); t(\`no.\${x}\`); t(key); useT()('no.3'); t('defaultCategories.' + key); t('no.4'.trim())`,
    ].join('\n');
    expect(findKeys(src)).toEqual(['a.b', 'c.d', 'e.f', 'g.h']);
  });

  it('finds keys handed on as data, and literals of known namespaces only', () => {
    const src = [
      `return refusal('nameRule', 'x96.nameRule');`,
      `const r = { kind: 'refuse', message: owner ? 'cabinetShare.ownerOnlyMove' : 'cabinetShare.conflictOthers', title: "a.b" };`,
      `buttons: ['menu.cancel', 'cabinetShare.leaveConfirm'],`,
      `const MAP = { cardInGroup: 'known.cardInGroup', file: 'tallora.state.v1', mail: 'x@y.app' };`,
      `const colour = 'known.c_' + key;`,
      `const prefix = 'trash.kinds.' + kind; const date = '2026.01.01'; notes: 'some.thing'`,
      `const SETS = { 'known.exp': ['a'], x: 1, 'known.inc': ['b'] }; const w = on ? 'known.on' : 'known.off';`,
    ].join('\n');
    expect(findDataKeys(src, (ns) => ns === 'known').sort()).toEqual(
      ['a.b', 'cabinetShare.conflictOthers', 'cabinetShare.leaveConfirm', 'cabinetShare.ownerOnlyMove', 'known.cardInGroup', 'known.off', 'known.on', 'menu.cancel', 'x96.nameRule'],
    );
  });

  it('reports a used key that a language lacks, through aliases', () => {
    const tables = { x159a: { ...all({ reminders: 'R' }), zh: {} } } as Record<string, NamespaceTexts>;
    expect(checkUsedKeys([{ key: 'calendar.events', where: 'f.ts' }], tables)).toEqual([
      'f.ts: "calendar.events" (now "x159a.reminders") has no zh text',
    ]);
  });
});
