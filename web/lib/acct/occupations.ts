// Occupations for setting up a business core, and the sorted lists the setup screens show.

import occTexts from '../../locales/ns/acctOccupations';
import type { Lang } from '../../locales/types';
import { BUILTIN_CLASSES, type BuiltinClass, type Dir, type Side } from './classes';

export type OccLang = 'he' | 'en' | 'es' | 'ru' | 'ar' | 'zh' | 'ja';
const LANGS: OccLang[] = ['he', 'en', 'es', 'ru', 'ar', 'zh', 'ja'];

export const OTHER_KEY = 'other';

const KEYS = ['graphic', 'interior', 'architecture', 'civilEng', 'softwareEng', 'appDev', 'web', 'marketing', 'digitalMkt', 'social', 'photo', 'video', 'writing', 'translation', 'bizConsult', 'finConsult', 'investAdvice', 'taxConsult', 'bookkeeping', 'cpa', 'law', 'insurance', 'realEstate', 'medicine', 'therapy', 'altMed', 'psychology', 'coaching', 'fitness', 'yoga', 'nutrition', 'cosmetics', 'hair', 'nails', 'teaching', 'training', 'music', 'art', 'events', 'catering', 'baking', 'restaurant', 'retail', 'eshop', 'import', 'renovation', 'carpentry', 'metal', 'furniture', 'electric', 'plumbing', 'ac', 'garden', 'cleaning', 'delivery', 'taxi', 'transport', 'repair', 'garage', 'tourism', 'animals', 'fashion', OTHER_KEY] as const;

export interface Occupation {
  key: string;
  name: Record<OccLang, string>;
}

type Tree = Record<string, Record<string, string>>;
function namesOf(group: 'occ' | 'law', key: string): Record<OccLang, string> {
  const out = {} as Record<OccLang, string>;
  for (const l of LANGS) out[l] = ((occTexts as unknown as Record<Lang, Tree>)[l]?.[group]?.[key]) ?? key;
  return out;
}

export const OCCUPATIONS: readonly Occupation[] = KEYS.map((key) => ({ key, name: namesOf('occ', key) }));

export const LAW_SUBFIELDS: readonly Occupation[] = ['criminal', 'family', 'civil', 'other'].map((k) => ({ key: 'law.' + k, name: namesOf('law', k) }));

function collator(lang: OccLang): Intl.Collator {
  const tag = { he: 'he-IL', en: 'en-US', es: 'es-ES', ru: 'ru-RU', ar: 'ar', zh: 'zh-TW', ja: 'ja-JP' }[lang];
  return new Intl.Collator(tag, { sensitivity: 'base' });
}

function sortOtherLast<T>(list: readonly T[], lang: OccLang, name: (x: T) => string, isOther: (x: T) => boolean): T[] {
  const c = collator(lang);
  return [...list].sort((a, b) => Number(isOther(a)) - Number(isOther(b)) || c.compare(name(a), name(b)));
}

export function occupationsSorted(lang: OccLang): Occupation[] {
  return sortOtherLast(OCCUPATIONS, lang, (o) => o.name[lang], (o) => o.key === OTHER_KEY);
}

export function lawSorted(lang: OccLang): Occupation[] {
  return sortOtherLast(LAW_SUBFIELDS, lang, (o) => o.name[lang], (o) => o.key === 'law.other');
}

export function builtinClassesSorted(side: Side, dir: Dir, lang: OccLang): BuiltinClass[] {
  return sortOtherLast(
    BUILTIN_CLASSES.filter((c) => c.side === side && c.dir === dir),
    lang,
    (c) => c.name[lang],
    (c) => c.key === 'other',
  );
}
