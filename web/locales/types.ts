// Shape of the text tables. One module per namespace under ./ns/, named
// after the namespace, default-exporting a NamespaceTexts.

/** The languages that have tables, English first (it is the fallback). */
export const TABLE_LANGS = ['en', 'he', 'ar', 'es', 'ja', 'ru', 'zh'] as const;
export type Lang = (typeof TABLE_LANGS)[number];

/** Languages that may carry female forms. */
export const FEMALE_LANGS = ['he', 'ar', 'es', 'ru'] as const;
export type FemaleLang = (typeof FEMALE_LANGS)[number];

/**
 * A value is a text, a plural object ({ one, other }; only `other` is
 * required) or a nested object of further keys.
 */
export type TextValue = string | TextTree;
export interface TextTree {
  readonly [key: string]: TextValue;
}

/** A plural value; a female table may give only some of its forms. */
export type PluralText = {
  readonly one?: string;
  readonly other: string;
};

/** What a namespace module default-exports. */
export interface NamespaceTexts {
  readonly en: TextTree;
  readonly he: TextTree;
  readonly ar: TextTree;
  readonly es: TextTree;
  readonly ja: TextTree;
  readonly ru: TextTree;
  readonly zh: TextTree;
  /** Only the keys whose female wording differs. */
  readonly female?: { readonly [L in FemaleLang]?: TextTree };
}

/** Helper so a namespace file gets checked against the shape. */
export function defineTexts<T extends NamespaceTexts>(texts: T): T {
  return texts;
}

/** A row: key (dots nest), then the text in en, he, ar, es, ja, ru, zh. */
export type TextRow = readonly [
  key: string,
  en: string | PluralText,
  he: string | PluralText,
  ar: string | PluralText,
  es: string | PluralText,
  ja: string | PluralText,
  ru: string | PluralText,
  zh: string | PluralText,
];

type Mutable = { [key: string]: string | PluralText | Mutable };

function put(tree: Mutable, key: string, value: string | PluralText) {
  const parts = key.split('.');
  let node = tree;
  for (const part of parts.slice(0, -1)) {
    const next = node[part];
    if (typeof next !== 'object' || next === null) node[part] = {};
    node = node[part] as Mutable;
  }
  node[parts[parts.length - 1]] = value;
}

/** Builds the seven language tables from rows; female rows are [key, text] per language. */
/** Keys given twice in one table (the later row would silently win); the key check reports them. */
export const duplicateRows: string[] = [];

export function fromRows(
  rows: readonly TextRow[],
  female?: { readonly [L in FemaleLang]?: ReadonlyArray<readonly [string, string | Partial<PluralText>]> },
): NamespaceTexts {
  const tables: Record<Lang, Mutable> = { en: {}, he: {}, ar: {}, es: {}, ja: {}, ru: {}, zh: {} };
  const seen = new Set<string>();
  for (const [key, ...texts] of rows) {
    if (seen.has(key)) duplicateRows.push(key + ' = ' + JSON.stringify(texts[0]));
    seen.add(key);
    TABLE_LANGS.forEach((lang, i) => put(tables[lang], key, texts[i]));
  }
  const out: { -readonly [K in keyof NamespaceTexts]: NamespaceTexts[K] } = { ...tables };
  if (female) {
    const f: Partial<Record<FemaleLang, Mutable>> = {};
    for (const [lang, list] of Object.entries(female) as [FemaleLang, ReadonlyArray<readonly [string, string | Partial<PluralText>]>][]) {
      const tree: Mutable = {};
      for (const [key, text] of list) put(tree, key, text as string | PluralText);
      f[lang] = tree;
    }
    out.female = f;
  }
  return out;
}
