// Current language and gender, and `t` bound to them.
import { NAMESPACES } from '../../locales';
import type { Lang } from '../../locales/types';
import { chooseLanguage, isReady, isRtl } from './languages';
import { createTranslator, type Gender, type Params } from './translate';

/** Lookup over the compiled-in tables. */
export const translate = createTranslator({ namespaces: NAMESPACES });

interface Current {
  readonly lang: Lang;
  readonly gender: Gender;
}

let current: Current = { lang: chooseLanguage(undefined), gender: undefined };
const listeners = new Set<() => void>();

function set(next: Current) {
  if (next.lang === current.lang && next.gender === current.gender) return;
  current = next;
  for (const l of [...listeners]) l();
}

export const i18n = {
  t(key: string, params?: Params): string {
    return translate(current.lang, key, params, current.gender);
  },
  get language(): Lang {
    return current.lang;
  },
  get gender(): Gender {
    return current.gender;
  },
  get rtl(): boolean {
    return isRtl(current.lang);
  },
  /** An unready or unknown code falls back to the device's language. */
  setLanguage(code: unknown) {
    set({ ...current, lang: isReady(code) ? code : chooseLanguage(undefined) });
  },
  setGender(gender: Gender) {
    set({ ...current, gender: gender === 'f' ? 'f' : gender ?? undefined });
  },
  /** Language from the settings (else the device) and the settings' gender. */
  applySettings(settings: { readonly language?: unknown; readonly gender?: Gender } | undefined) {
    set({ lang: chooseLanguage(settings?.language), gender: settings?.gender ?? undefined });
  },
  subscribe(listener: () => void): () => void {
    listeners.add(listener);
    return () => listeners.delete(listener);
  },
  /** Snapshot for external-store hooks; changes identity on every change. */
  snapshot(): Readonly<Current> {
    return current;
  },
};

export function t(key: string, params?: Params): string {
  return i18n.t(key, params);
}

