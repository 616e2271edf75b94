// Dictation into a text field through the web view's own speech recognition.
// Where the web view offers none, no button is drawn.
import { useEffect, useRef, useState } from 'react';
import { showAlert } from '../../../alerts/queue';
import { useStore } from '../../../store/store';
import { INK } from '../../../theme/palette';
import { Btn, Glyph } from '../plain';

interface Recognition {
  lang: string;
  interimResults: boolean;
  continuous: boolean;
  maxAlternatives: number;
  onresult: ((e: { results: ArrayLike<ArrayLike<{ transcript: string }>> }) => void) | null;
  onerror: ((e: { error: string }) => void) | null;
  onend: (() => void) | null;
  start(): void;
  stop(): void;
  abort(): void;
}
type RecognitionClass = new () => Recognition;

function recognitionClass(): RecognitionClass | null {
  if (typeof window === 'undefined') return null;
  const w = window as unknown as { SpeechRecognition?: RecognitionClass; webkitSpeechRecognition?: RecognitionClass };
  return w.SpeechRecognition ?? w.webkitSpeechRecognition ?? null;
}

/** Whether the web view offers speech recognition. */
export const micAvailable = (): boolean => !!recognitionClass();

const DEFAULT_LOCALE: Record<string, string> = { he: 'he-IL', en: 'en-US', ar: 'ar-SA', es: 'es-ES', ru: 'ru-RU', zh: 'zh-TW', ja: 'ja-JP' };

/** The device locale of the app language that names a region, else the language's default. */
export function dictationLang(lang: string, deviceLocales: readonly string[] = typeof navigator !== 'undefined' ? navigator.languages ?? [] : []): string {
  const own = deviceLocales.find((l) => l.toLowerCase().startsWith(lang + '-'));
  return own ?? DEFAULT_LOCALE[lang] ?? lang;
}

/** The field's text with what was heard after it. */
export function joinDictation(prefix: string, transcript: string): string {
  const heard = transcript.trim();
  return prefix ? (prefix + ' ' + heard).trim() : heard;
}

export interface DictationControl { finish: (done: (text: string) => void) => void; cancel: () => void }

export function DictationButton({ value, onText, onActive, ctl, iconSize = 21 }: { value: string; onText: (text: string) => void; onActive?: (active: boolean) => void; ctl?: { current: DictationControl | null }; iconSize?: number }) {
  const { t, lang } = useStore();
  const [listening, setListening] = useState(false);
  const rec = useRef<Recognition | null>(null);
  const last = useRef(value);
  const waiting = useRef<((text: string) => void) | null>(null);
  const cancelled = useRef(false);
  useEffect(() => () => rec.current?.abort(), []);
  useEffect(() => onActive?.(listening), [listening, onActive]);
  if (ctl)
    ctl.current = {
      finish: (done) => {
        if (!rec.current) return done(last.current);
        waiting.current = done;
        rec.current.stop();
      },
      cancel: () => {
        cancelled.current = true;
        rec.current?.abort();
      },
    };
  const Cls = recognitionClass();
  if (!Cls) return null;
  const unavailable = () => showAlert(t('voice.unavailableTitle'), t('voice.unavailable'), [{ text: t('menu.ok') }]);
  const start = () => {
    if (rec.current) {
      rec.current.stop();
      return;
    }
    const prefix = value.trim();
    last.current = value;
    cancelled.current = false;
    let r: Recognition;
    try {
      r = new Cls();
    } catch {
      unavailable();
      return;
    }
    r.lang = dictationLang(lang);
    r.interimResults = true;
    r.continuous = false;
    r.maxAlternatives = 1;
    r.onresult = (e) => {
      const heard = Array.from(e.results).map((x) => x[0]?.transcript ?? '').join('');
      last.current = joinDictation(prefix, heard);
      onText(last.current);
    };
    r.onerror = (e) => {
      if (e.error === 'aborted') return;
      if (e.error === 'no-speech' || e.error === 'speech-timeout') showAlert(t('voice.noSpeechTitle'), t('voice.noSpeech'), [{ text: t('menu.ok') }]);
      else if (e.error === 'not-allowed' || e.error === 'service-not-allowed') showAlert(t('voice.deniedTitle'), t('voice.denied'), [{ text: t('menu.cancel'), style: 'cancel' }]);
      else unavailable();
    };
    r.onend = () => {
      rec.current = null;
      setListening(false);
      const done = waiting.current;
      waiting.current = null;
      if (done && !cancelled.current) done(last.current);
    };
    rec.current = r;
    setListening(true);
    try {
      r.start();
    } catch {
      rec.current = null;
      setListening(false);
      unavailable();
    }
  };
  const label = listening ? t('voice.stop') : t('voice.start');
  return (
    <Btn label={label} onPress={start} style={{ width: 38, height: 38, borderRadius: 11, backgroundColor: listening ? '#FDE2E2' : '#F2F2F2' }}>
      <Glyph name="mic" size={iconSize} color={listening ? INK.danger : INK.primary} />
    </Btn>
  );
}
