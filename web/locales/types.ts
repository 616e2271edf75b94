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
export interface PluralText {
  readonly one?: string;
  readonly other: string;
}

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
