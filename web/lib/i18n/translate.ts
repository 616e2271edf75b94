import type { NamespaceTexts, TextTree, TextValue } from '../../locales/types';
import { FEMALE_LANGS } from '../../locales/types';
import {
  FILE_CLOUD_OFF_ALIASES,
  FIXED_ALIASES,
  PATCH_ALIASES,
  SUPPLIER_ALIASES,
} from '../../locales/aliases';
import { CORRECTIONS, type CorrectionData } from '../../locales/corrections';
import { applyCorrections } from './corrections';

export type Params = Readonly<Record<string, unknown>>;
export type Gender = 'f' | 'm' | string | null | undefined;
export type Translate = (lang: string, key: string, params?: Params, gender?: Gender) => string;

export interface AliasData {
  readonly supplier: Readonly<Record<string, string>>;
  readonly fixed: Readonly<Record<string, string>>;
  readonly fileCloudOff: Readonly<Record<string, string>>;
  readonly patches: ReadonlyArray<readonly [string, Readonly<Record<string, string>>]>;
}

export const ALIASES: AliasData = {
  supplier: SUPPLIER_ALIASES,
  fixed: FIXED_ALIASES,
  fileCloudOff: FILE_CLOUD_OFF_ALIASES,
  patches: PATCH_ALIASES,
};

/** File bytes are not kept in cloud storage in this build. */
export const TL_FILE_CLOUD = false;

const has = (o: object, k: string) => Object.prototype.hasOwnProperty.call(o, k);

export function aliasKey(key: string, aliases: AliasData = ALIASES, fileCloud = TL_FILE_CLOUD): string {
  let k = key;
  if (k.includes('suppliers')) {
    const prefix = 'listTypes.suppliers.';
    if (k.startsWith(prefix)) k = `x102a.sup_${k.slice(prefix.length)}`;
    else if (has(aliases.supplier, k)) k = aliases.supplier[k];
  }
  if (has(aliases.fixed, k)) k = aliases.fixed[k];
  if (!fileCloud && has(aliases.fileCloudOff, k)) k = aliases.fileCloudOff[k];
  for (const [, map] of aliases.patches) if (has(map, k)) k = map[k];
  return k;
}

function walk(tree: TextTree | undefined, parts: readonly string[]): TextValue | undefined {
  let node: TextValue | undefined = tree;
  for (const part of parts) {
    if (node === undefined || typeof node === 'string' || !has(node, part)) return undefined;
    node = (node as TextTree)[part];
  }
  return node;
}

function isTree(v: TextValue | undefined): v is TextTree {
  return typeof v === 'object' && v !== null;
}

const pluralRules = new Map<string, Intl.PluralRules | null>();

/** Standard cardinal category for n; "one" for 1 where the platform has no rules. */
export function pluralCategory(lang: string, n: number): string {
  let rules = pluralRules.get(lang);
  if (rules === undefined) {
    try {
      rules = typeof Intl !== 'undefined' && Intl.PluralRules ? new Intl.PluralRules(lang) : null;
    } catch {
      rules = null;
    }
    pluralRules.set(lang, rules);
  }
  if (rules) return rules.select(n);
  return n === 1 ? 'one' : 'other';
}

export function fillPlaceholders(text: string, params: Params): string {
  return text.replace(/\{\{([A-Za-z0-9_]+)\}\}/g, (_, name: string) => {
    const v = has(params, name) ? params[name] : undefined;
    return v === undefined || v === null ? '' : String(v);
  });
}

export interface TranslatorOptions {
  readonly namespaces: Readonly<Record<string, NamespaceTexts>>;
  readonly aliases?: AliasData;
  readonly corrections?: CorrectionData;
  readonly fileCloud?: boolean;
}

export function createTranslator(options: TranslatorOptions): Translate {
  const aliases = options.aliases ?? ALIASES;
  const corrections = options.corrections ?? CORRECTIONS;
  const fileCloud = options.fileCloud ?? TL_FILE_CLOUD;

  function find(lang: string, key: string, gender: Gender): TextValue | undefined {
    const dot = key.indexOf('.');
    if (dot < 0) return undefined;
    const ns = has(options.namespaces, key.slice(0, dot)) ? options.namespaces[key.slice(0, dot)] : undefined;
    if (!ns) return undefined;
    const parts = key.slice(dot + 1).split('.');
    const table = (l: string): TextTree | undefined =>
      has(ns, l) && l !== 'female' ? (ns as unknown as Record<string, TextTree>)[l] : undefined;

    let female: TextValue | undefined;
    if (gender === 'f' && (FEMALE_LANGS as readonly string[]).includes(lang)) {
      const femaleTables = ns.female as Record<string, TextTree> | undefined;
      female = femaleTables && has(femaleTables, lang) ? walk(femaleTables[lang], parts) : undefined;
    }
    const main = walk(table(lang), parts);
    let value: TextValue | undefined;
    if (typeof female === 'string') value = female;
    else if (isTree(female)) value = isTree(main) ? { ...main, ...female } : female;
    else value = main;
    if (value === undefined && lang !== 'en') value = walk(table('en'), parts);
    return value;
  }

  function text(lang: string, key: string, count: number, gender: Gender): string | undefined {
    const value = find(lang, key, gender);
    if (typeof value === 'string') return value;
    if (isTree(value) && typeof value.other === 'string') {
      if (pluralCategory(lang, count) === 'one' && typeof value.one === 'string') return value.one;
      return value.other as string;
    }
    return undefined;
  }

  return function translate(lang, key, params, gender) {
    const k = aliasKey(key, aliases, fileCloud);
    const raw = Number(params?.count);
    const count = Number.isFinite(raw) ? raw : 0;
    let out = text(lang, k, count, gender);
    if (out === undefined) return k;
    out = applyCorrections(
      out,
      { lang, key: k, gender: gender ?? undefined, raw: (other) => text(lang, other, count, gender) },
      corrections,
    );
    return params ? fillPlaceholders(out, params) : out;
  };
}
