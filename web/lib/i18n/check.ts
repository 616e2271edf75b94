// Shape checks over the text tables and the keys the code uses, run by the
// test command so a missing text fails the build rather than showing a key.
import type { NamespaceTexts, TextTree, TextValue } from '../../locales/types';
import { FEMALE_LANGS, TABLE_LANGS } from '../../locales/types';
import { aliasKey } from './translate';

const PLURAL_FORMS = new Set(['zero', 'one', 'two', 'few', 'many', 'other']);

/** An object all of whose members are plural forms holding texts. */
export function isPluralLike(v: TextValue | undefined): v is TextTree {
  if (typeof v !== 'object' || v === null) return false;
  const keys = Object.keys(v);
  return keys.length > 0 && keys.every((k) => PLURAL_FORMS.has(k) && typeof v[k] === 'string');
}

/** Flattens a tree to path -> leaf (a text or a plural object). */
export function leaves(tree: TextTree, prefix = '', out = new Map<string, TextValue>()): Map<string, TextValue> {
  for (const [k, v] of Object.entries(tree)) {
    const path = prefix ? `${prefix}.${k}` : k;
    if (typeof v === 'string' || isPluralLike(v)) out.set(path, v);
    else if (typeof v === 'object' && v !== null) leaves(v, path, out);
    else out.set(path, v);
  }
  return out;
}

const kind = (v: TextValue | undefined) =>
  v === undefined ? 'missing' : typeof v === 'string' ? 'text' : isPluralLike(v) ? 'plural' : 'other';

/** Problems in the tables: keys not in every language, plurals without other, female keys without base. */
export function checkTables(namespaces: Readonly<Record<string, NamespaceTexts>>): string[] {
  const problems: string[] = [];
  for (const [ns, texts] of Object.entries(namespaces)) {
    const tables = texts as unknown as Record<string, TextTree | undefined>;
    const byLang = new Map<string, Map<string, TextValue>>();
    for (const lang of TABLE_LANGS) {
      const table = tables[lang];
      if (typeof table !== 'object' || table === null) {
        problems.push(`${ns}: no ${lang} table`);
        byLang.set(lang, new Map());
      } else byLang.set(lang, leaves(table));
    }
    const all = new Set<string>();
    for (const m of byLang.values()) for (const k of m.keys()) all.add(k);
    for (const key of [...all].sort()) {
      const kinds = TABLE_LANGS.map((l) => kind(byLang.get(l)!.get(key)));
      TABLE_LANGS.forEach((lang, i) => {
        const v = byLang.get(lang)!.get(key);
        if (kinds[i] === 'missing') problems.push(`${ns}.${key}: missing in ${lang}`);
        else if (kinds[i] === 'other') problems.push(`${ns}.${key}: not a text in ${lang}`);
        else if (kinds[i] === 'plural' && typeof (v as TextTree).other !== 'string')
          problems.push(`${ns}.${key}: plural without "other" in ${lang}`);
      });
      const present = new Set(kinds.filter((k) => k === 'text' || k === 'plural'));
      if (present.size > 1) problems.push(`${ns}.${key}: text in some languages, plural in others`);
    }
    const female = (texts.female ?? {}) as Record<string, TextTree | undefined>;
    for (const [lang, table] of Object.entries(female)) {
      if (!(FEMALE_LANGS as readonly string[]).includes(lang)) {
        problems.push(`${ns}: female table for ${lang}, which has no female forms`);
        continue;
      }
      if (!table) continue;
      const base = byLang.get(lang) ?? new Map();
      for (const [key, v] of leaves(table)) {
        const b = base.get(key);
        if (b === undefined) problems.push(`${ns}.${key}: female ${lang} key without base key`);
        else if (kind(b) !== kind(v) || kind(v) === 'other')
          problems.push(`${ns}.${key}: female ${lang} form differs in shape from its base`);
      }
    }
  }
  return problems;
}

/**
 * Literal keys passed whole to t( in a source text, whether called bare or
 * as a method (i18n.t, this.t, ctx.t). A literal that is only the start of a
 * built key ('defaultCategories.' + key) is not a key.
 */
export function findKeys(source: string): string[] {
  const out: string[] = [];
  const re = /(?<![\w$.])(?:[\w$]+\s*\.\s*)*t\(\s*(['"`])([^'"`\\$\n]+)\1\s*[,)]/g;
  for (const m of source.matchAll(re)) out.push(m[2]);
  return out;
}

const KEY = '[A-Za-z][A-Za-z0-9]*\\.[A-Za-z_](?:[A-Za-z0-9_.]*[A-Za-z0-9_])?';
/** Fields whose literal values are text keys when they hold one. */
const KEY_FIELDS = 'message|reason|title|body|label|hint|notice|titleKey|bodyKey|messageKey|labelKey|textKey';
// A literal followed by "+" is the first part of a key built at run time.
const LITERAL = new RegExp(`(['"])(${KEY})\\1(?!\\s*\\+)`, 'g');
const REFUSAL = new RegExp(`\\brefusal\\(\\s*(['"])[^'"\\n]*\\1\\s*,\\s*(['"])(${KEY})\\2`, 'g');
// The value up to the end of the field, so both sides of a choice are seen.
const FIELD = new RegExp(`(?<![\\w$])(?:${KEY_FIELDS})\\s*:\\s*([^,}\\n]*)`, 'g');
const BUTTONS = /(?<![\w$])buttons\s*:\s*\[([^\]]*)\]/g;

/**
 * Keys handed on as data rather than passed to t( where they are written: the
 * message of a refusal, text fields of returned objects, alert button lists,
 * and any whole literal that names a key of a known namespace.
 */
// A quoted property name ({ 'home.exp': [...] }) is a record key, not a text key.
function isPropertyName(source: string, m: RegExpMatchArray): boolean {
  const at = m.index ?? 0;
  const before = source.slice(Math.max(0, at - 200), at).replace(/\s+$/, '');
  const after = source.slice(at + m[0].length);
  return /^\s*:/.test(after) && (before === '' || /[{,]$/.test(before) || /\n$/.test(source.slice(0, at).replace(/[ \t]+$/, '')));
}

export function findDataKeys(source: string, isNamespace: (ns: string) => boolean): string[] {
  const out = new Set<string>();
  for (const m of source.matchAll(REFUSAL)) out.add(m[3]);
  for (const m of source.matchAll(FIELD)) for (const v of m[1].matchAll(LITERAL)) out.add(v[2]);
  for (const m of source.matchAll(BUTTONS)) for (const b of m[1].matchAll(LITERAL)) out.add(b[2]);
  for (const m of source.matchAll(LITERAL)) if (isNamespace(m[2].slice(0, m[2].indexOf('.'))) && !isPropertyName(source, m)) out.add(m[2]);
  return [...out];
}

/** Problems for keys the code uses: each must have a text in every language. */
export function checkUsedKeys(
  used: ReadonlyArray<{ readonly key: string; readonly where: string }>,
  namespaces: Readonly<Record<string, NamespaceTexts>>,
): string[] {
  const problems: string[] = [];
  for (const { key, where } of used) {
    const k = aliasKey(key);
    const dot = k.indexOf('.');
    const ns = dot > 0 && Object.prototype.hasOwnProperty.call(namespaces, k.slice(0, dot)) ? namespaces[k.slice(0, dot)] : undefined;
    for (const lang of TABLE_LANGS) {
      const table = ns ? (ns as unknown as Record<string, TextTree>)[lang] : undefined;
      const v = table ? leaves(table).get(k.slice(dot + 1)) : undefined;
      const ok = typeof v === 'string' || (isPluralLike(v) && typeof v.other === 'string');
      if (!ok) problems.push(`${where}: "${key}"${k !== key ? ` (now "${k}")` : ''} has no ${lang} text`);
    }
  }
  return problems;
}

export interface GlossaryRule {
  readonly concept: string;
  readonly en: RegExp;
  readonly words: Readonly<Record<string, RegExp | undefined>>;
}

/**
 * Keys whose English holds a glossary word while their text in a language
 * lacks that language's word. `render` gives the text as the screen shows it
 * (after aliases and corrections), so renamed words are judged as shown.
 * An exception is "lang:key" for one language or "key" for all.
 */
export function checkGlossary(
  keys: Iterable<string>,
  render: (lang: string, key: string) => string,
  glossary: readonly GlossaryRule[],
  exceptions: ReadonlySet<string> = new Set(),
): string[] {
  const problems: string[] = [];
  for (const key of keys) {
    // A placeholder's name ("{{folder}}") is not a word of the text.
    const en = render('en', key).replace(/\{\{[A-Za-z0-9_]+\}\}/g, '');
    for (const g of glossary) {
      if (!g.en.test(en)) continue;
      for (const [lang, word] of Object.entries(g.words)) {
        if (!word || exceptions.has(`${lang}:${key}`) || exceptions.has(key)) continue;
        const text = render(lang, key);
        if (!word.test(text)) problems.push(`${lang}:${key} lacks ${word} (${g.concept}): ${text}`);
      }
    }
  }
  return problems;
}

const HEB = '\\u05d0-\\u05ea';
const CJK = '\\u3040-\\u30ff\\u3400-\\u9fff';

/** Script and punctuation rules that can be checked by pattern, per language. */
export const SCRIPT_RULES: Readonly<Record<string, ReadonlyArray<readonly [string, RegExp]>>> = {
  he: [
    ['ASCII " as gershayim (use ״)', new RegExp(`[${HEB}]"[${HEB}]`)],
    ["ASCII ' as geresh (use ׳)", new RegExp(`[${HEB}]'`)],
    ['one-letter prefix before a digit or placeholder without maqaf (ב־, ו־)', new RegExp(`(?:^|[\\s(„“"«])[ובלמהשכ]-?(?=[0-9]|\\{\\{)`)],
    ['letters of another script', /[\u0400-\u04ff\u0600-\u06ff]/],
  ],
  ar: [
    ['ASCII comma or question mark after Arabic (use ، ؟)', /[\u0620-\u064a][,?]/],
    ['letters of another script', /[\u0400-\u04ff\u0590-\u05ff]/],
  ],
  ja: [
    ['ASCII colon after Japanese (use ：)', new RegExp(`[${CJK}）」]\\s*:`)],
    ['spaced dash (use brackets or ：)', / [-–—] /],
    ['ASCII brackets around Japanese (use （）)', new RegExp(`\\([^)]*[${CJK}][^)]*\\)`)],
    ['letters of another script', /[\u0400-\u04ff\u0590-\u05ff\u0600-\u06ff\uac00-\ud7af]/],
  ],
  zh: [
    ['ASCII colon after Chinese (use ：)', new RegExp(`[${CJK}）」]\\s*:`)],
    ['spaced dash (use brackets)', / [-–—] /],
    ['ASCII brackets around Chinese (use （）)', new RegExp(`\\([^)]*[${CJK}][^)]*\\)`)],
    ['Japanese kana', /[\u3040-\u30ff]/],
    ['letters of another script', /[\u0400-\u04ff\u0590-\u05ff\u0600-\u06ff\uac00-\ud7af]/],
  ],
  ru: [
    ['spaced hyphen or en dash (use —)', / [-–] /],
    ['ASCII or English quotes (use «»)', /["“][^"”]*["”]/],
    ['Ukrainian or Belarusian letter', /[іїєґўІЇЄҐЎ]/],
    ['Latin and Cyrillic letters in one word', /[а-яё][a-z]|[a-z][а-яё]/i],
    ['letters of another script', /[\u0590-\u05ff\u0600-\u06ff]/],
  ],
  es: [
    ['question without ¿', /(?:^|[.!?…]\s+)[^¿.!?…]*\?/],
    ['exclamation without ¡', /(?:^|[.!?…]\s+)[^¡.!?…]*!/],
    ['letters of another script', /[\u0400-\u04ff\u0590-\u05ff\u0600-\u06ff]/],
  ],
  en: [['letters of another script', /[\u0400-\u04ff\u0590-\u05ff\u0600-\u06ff]/]],
};

/** "lang:ns.key: rule: text" for every text, female forms included, that breaks a script rule. */
export function checkScripts(
  namespaces: Readonly<Record<string, NamespaceTexts>>,
  exceptions: ReadonlySet<string> = new Set(),
): string[] {
  const problems: string[] = [];
  const scan = (lang: string, ns: string, tree: TextTree | undefined) => {
    if (!tree) return;
    for (const [path, v] of leaves(tree)) {
      const id = `${lang}:${ns}.${path}`;
      if (exceptions.has(id)) continue;
      const texts = typeof v === 'string' ? [v] : isPluralLike(v) ? Object.values(v as TextTree) : [];
      for (const text of texts)
        for (const [rule, re] of SCRIPT_RULES[lang] ?? [])
          if (typeof text === 'string' && re.test(text)) problems.push(`${id}: ${rule}: ${text}`);
    }
  };
  for (const [ns, texts] of Object.entries(namespaces)) {
    const tables = texts as unknown as Record<string, TextTree | undefined>;
    for (const lang of TABLE_LANGS) scan(lang, ns, tables[lang]);
    const female = (texts.female ?? {}) as Record<string, TextTree | undefined>;
    for (const lang of FEMALE_LANGS) scan(lang, ns, female[lang]);
  }
  return problems;
}

// Languages where a number before a noun changes the noun's form beyond one/other.
const MANY_FORMS = ['ru', 'ar'];
// An abbreviated unit ("мин.", "ч") reads the same for every number, and so
// does "N of 300" ("из", "من").
const NUMBER_BEFORE_WORD = /\{\{count\}\}\s*(?!\p{L}{1,4}\.|\p{L}(?!\p{L})|(?:из|من)\s)\p{L}/u;

/**
 * Plurals whose `other` (taken by the lookup for 2, 5, 11, 100...) puts the
 * count right before a word in ru or ar, where that word's form depends on
 * the number; unless the plural also carries the language's further forms
 * for countText.
 */
export function checkCountForms(namespaces: Readonly<Record<string, NamespaceTexts>>, exceptions: ReadonlySet<string> = new Set()): string[] {
  const problems: string[] = [];
  for (const [ns, texts] of Object.entries(namespaces)) {
    const tables = texts as unknown as Record<string, TextTree | undefined>;
    for (const lang of MANY_FORMS) {
      const table = tables[lang];
      if (!table) continue;
      for (const [path, v] of leaves(table)) {
        if (!isPluralLike(v) || typeof v.other !== 'string' || exceptions.has(`${lang}:${ns}.${path}`)) continue;
        if ('few' in v || 'many' in v) continue;
        if (NUMBER_BEFORE_WORD.test(v.other)) problems.push(`${lang}:${ns}.${path}: count before a word in "${v.other}"`);
      }
    }
  }
  return problems;
}
