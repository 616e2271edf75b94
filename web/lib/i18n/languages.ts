import type { Lang } from '../../locales/types';

export interface LanguageRow {
  readonly code: string;
  readonly nativeName: string;
  readonly rtl: boolean;
  readonly ready: boolean;
}

export const LANGUAGES: readonly LanguageRow[] = [
  { code: 'he', nativeName: 'עברית', rtl: true, ready: true },
  { code: 'en', nativeName: 'English', rtl: false, ready: true },
  { code: 'zh', nativeName: '中文（繁體）', rtl: false, ready: true },
  { code: 'hi', nativeName: 'हिन्दी', rtl: false, ready: false },
  { code: 'es', nativeName: 'Español', rtl: false, ready: true },
  { code: 'ar', nativeName: 'العربية', rtl: true, ready: true },
  { code: 'fr', nativeName: 'Français', rtl: false, ready: false },
  { code: 'bn', nativeName: 'বাংলা', rtl: false, ready: false },
  { code: 'pt', nativeName: 'Português', rtl: false, ready: false },
  { code: 'id', nativeName: 'Bahasa Indonesia', rtl: false, ready: false },
  { code: 'ur', nativeName: 'اردو', rtl: true, ready: false },
  { code: 'ru', nativeName: 'Русский', rtl: false, ready: true },
  { code: 'de', nativeName: 'Deutsch', rtl: false, ready: false },
  { code: 'ja', nativeName: '日本語', rtl: false, ready: true },
  { code: 'ko', nativeName: '한국어', rtl: false, ready: false },
  { code: 'tr', nativeName: 'Türkçe', rtl: false, ready: false },
  { code: 'it', nativeName: 'Italiano', rtl: false, ready: false },
  { code: 'vi', nativeName: 'Tiếng Việt', rtl: false, ready: false },
];

/** Only these can be chosen and have tables (zh is Traditional Chinese). */
export const READY_LANGUAGES: readonly LanguageRow[] = LANGUAGES.filter((l) => l.ready);

/** Languages whose settings offer the female form. */
export const GENDERED: readonly string[] = ['he', 'ar', 'es'];

export function isReady(code: unknown): code is Lang {
  return typeof code === 'string' && READY_LANGUAGES.some((l) => l.code === code);
}

export function getLanguage(code: string | null | undefined): LanguageRow {
  return LANGUAGES.find((l) => l.code === code) ?? LANGUAGES.find((l) => l.code === 'en')!;
}

export function isRtl(code: string | null | undefined): boolean {
  return getLanguage(code).rtl;
}

/** The device's preferred locales, best first. */
export function deviceLocales(): readonly string[] {
  const nav = typeof navigator !== 'undefined' ? navigator : undefined;
  if (!nav) return [];
  if (Array.isArray(nav.languages) && nav.languages.length > 0) return nav.languages;
  return nav.language ? [nav.language] : [];
}

/** First ready language among the device's locales ("iw" is old Hebrew), else English. */
export function deviceLanguage(locales: readonly string[] = deviceLocales()): Lang {
  for (const locale of locales) {
    if (typeof locale !== 'string') continue;
    let code = locale.split(/[-_]/)[0].toLowerCase();
    if (code === 'iw') code = 'he';
    if (isReady(code)) return code;
  }
  return 'en';
}

/** The settings' language when it is a ready one, else the device's. */
export function chooseLanguage(settingsLanguage: unknown, locales?: readonly string[]): Lang {
  return isReady(settingsLanguage) ? settingsLanguage : deviceLanguage(locales);
}
