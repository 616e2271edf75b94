// Dictation through the web view's speech recognition, where it has one.

const DEFAULT_LOCALES: Record<string, string> = { he: 'he-IL', en: 'en-US', ar: 'ar-SA', es: 'es-ES', ru: 'ru-RU', zh: 'zh-TW', ja: 'ja-JP' };

/** A device locale of the app language that names a region, else the language's usual one. */
export function dictationLang(appLang: string, locales: readonly string[] = deviceLocales()): string {
  for (const l of locales) {
    const [lang, region] = l.replace('_', '-').split('-');
    if (lang?.toLowerCase() === appLang && region) return lang.toLowerCase() + '-' + region.toUpperCase();
  }
  return DEFAULT_LOCALES[appLang] ?? appLang;
}

/** The text kept before dictation and what was heard, joined by a blank. */
export function joinDictation(prefix: string, transcript: string): string {
  const heard = transcript.trim();
  return prefix ? (prefix + ' ' + heard).trim() : heard;
}

export interface RecognitionLike {
  lang: string;
  interimResults: boolean;
  continuous: boolean;
  maxAlternatives?: number;
  start(): void;
  stop(): void;
  abort(): void;
  onresult: ((e: { results: ArrayLike<ArrayLike<{ transcript: string }>> }) => void) | null;
  onerror: ((e: { error: string }) => void) | null;
  onend: (() => void) | null;
}
type RecognitionCtor = new () => RecognitionLike;

/** Lets tests stand in for the web view's recognition. */
let override: { ctor: RecognitionCtor | null } | null = null;
export function setRecognitionForTests(ctor: RecognitionCtor | null | undefined): void {
  override = ctor === undefined ? null : { ctor };
}

export function recognitionCtor(): RecognitionCtor | null {
  if (override) return override.ctor;
  if (typeof window === 'undefined') return null;
  const w = window as unknown as { SpeechRecognition?: RecognitionCtor; webkitSpeechRecognition?: RecognitionCtor };
  return w.SpeechRecognition ?? w.webkitSpeechRecognition ?? null;
}

/** True when the web view offers speech recognition. */
export function micAvailable(): boolean {
  return recognitionCtor() != null;
}

export type DictationOutcome = 'ignore' | 'denied' | 'noSpeech' | 'unavailable';

export function errorOutcome(code: string): DictationOutcome {
  if (code === 'aborted') return 'ignore';
  if (code === 'not-allowed' || code === 'service-not-allowed') return 'denied';
  if (code === 'no-speech' || code === 'speech-timeout') return 'noSpeech';
  return 'unavailable';
}

export function deviceLocales(): string[] {
  if (typeof navigator === 'undefined') return [];
  return [...(navigator.languages ?? []), navigator.language].filter(Boolean) as string[];
}
