// Voice input into a text field; absent where the web view has no speech recognition.
import { useEffect, useRef, useState, type MutableRefObject } from 'react';
import { showAlert } from '../../alerts/queue';
import { Btn, Glyph } from '../../organizer/ui/plain';
import { useStore } from '../../store/store';
import { deviceLocales, dictationLang, errorOutcome, joinDictation, micAvailable, recognitionCtor, type RecognitionLike } from '../dictation';

export const AUTO_START_MS = 450;
export const VOLUME_EVERY_MS = 90;

export interface DictationCtl {
  finish(cb: (text: string) => void): void;
  start(): void;
  cancel(): void;
}

export interface DictationButtonProps {
  value: string;
  onText: (text: string) => void;
  ctl?: MutableRefObject<DictationCtl | null>;
  onActive?: (active: boolean) => void;
  iconSize?: number;
  autoStart?: boolean;
  headless?: boolean;
  onVolume?: (level: number) => void;
}

export function DictationButton(props: DictationButtonProps) {
  if (!micAvailable()) return null;
  return <LiveDictation {...props} />;
}

function LiveDictation({ value, onText, ctl, onActive, iconSize = 20, autoStart, headless, onVolume }: DictationButtonProps) {
  const { t, lang } = useStore();
  const [listening, setListening] = useState(false);
  const rec = useRef<RecognitionLike | null>(null);
  const last = useRef('');
  const waiting = useRef<((text: string) => void) | null>(null);
  const cancelled = useRef(false);
  const live = useRef({ value, onText, onActive, onVolume });
  live.current = { value, onText, onActive, onVolume };

  const setActive = (on: boolean) => {
    setListening(on);
    live.current.onActive?.(on);
  };
  const stop = () => rec.current?.stop();
  const start = () => {
    if (rec.current) return stop();
    const Ctor = recognitionCtor();
    if (!Ctor) return showAlert(t('voice.unavailableTitle'), t('voice.unavailable'), [{ text: t('menu.ok') }]);
    const prefix = live.current.value.trim();
    last.current = prefix;
    cancelled.current = false;
    const r = new Ctor();
    r.lang = dictationLang(lang, deviceLocales());
    r.interimResults = true;
    r.continuous = false;
    r.maxAlternatives = 1;
    r.onresult = (e) => {
      let heard = '';
      for (let i = 0; i < e.results.length; i++) heard += e.results[i][0]?.transcript ?? '';
      last.current = joinDictation(prefix, heard);
      if (!cancelled.current) live.current.onText(last.current);
    };
    r.onerror = (e) => {
      const o = errorOutcome(e.error);
      if (o === 'ignore' || cancelled.current) return;
      if (o === 'denied') showAlert(t('voice.deniedTitle'), t('voice.denied'), [{ text: t('menu.cancel'), style: 'cancel' }, { text: t('voice.openSettings') }]);
      else if (o === 'noSpeech') showAlert(t('voice.noSpeechTitle'), t('voice.noSpeech'), [{ text: t('menu.ok') }]);
      else showAlert(t('voice.unavailableTitle'), t('voice.unavailable'), [{ text: t('menu.ok') }]);
    };
    r.onend = () => {
      rec.current = null;
      setActive(false);
      const cb = waiting.current;
      waiting.current = null;
      if (cb && !cancelled.current) cb(last.current);
    };
    rec.current = r;
    setActive(true);
    try {
      r.start();
    } catch {
      rec.current = null;
      setActive(false);
      showAlert(t('voice.unavailableTitle'), t('voice.unavailable'), [{ text: t('menu.ok') }]);
    }
  };
  const api: DictationCtl = {
    start,
    finish: (cb) => {
      if (!rec.current) return cb(live.current.value);
      waiting.current = cb;
      stop();
    },
    cancel: () => {
      cancelled.current = true;
      waiting.current = null;
      rec.current?.abort();
    },
  };
  if (ctl) ctl.current = api;

  useEffect(() => {
    if (!autoStart) return;
    const id = setTimeout(start, AUTO_START_MS);
    return () => clearTimeout(id);
    // Starts once when shown.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);
  useEffect(() => {
    if (!listening || !live.current.onVolume) return;
    // The web view gives no volume of its own; a steady level keeps the wave alive while listening.
    const id = setInterval(() => live.current.onVolume?.(4), VOLUME_EVERY_MS);
    return () => clearInterval(id);
  }, [listening]);
  useEffect(() => () => {
    cancelled.current = true;
    rec.current?.abort();
  }, []);

  if (headless) return null;
  const label = listening ? t('voice.stop') : t('voice.start');
  return (
    <Btn label={label} checked={listening} onPress={start} style={{ width: 38, height: 38, borderRadius: 11, backgroundColor: listening ? '#F87171' : '#EEF2F7' }}>
      <Glyph name={listening ? 'stop' : 'mic'} size={iconSize} color={listening ? '#FFFFFF' : undefined} />
    </Btn>
  );
}
