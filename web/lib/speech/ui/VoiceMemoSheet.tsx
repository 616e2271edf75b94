// The voice memo: one dictation that becomes a task of the Instant Memo list.
import { useEffect, useRef, useState } from 'react';
import { Modal, Text, View } from 'react-native';
import { useWindowSize } from '../../kit/popupGeometry';
import { PopHeader } from '../../kit/TitleBar';
import { Btn, Glyph } from '../../organizer/ui/plain';
import { playDing } from '../../sounds/player';
import { useStore } from '../../store/store';
import { acceptHeard, freshRun, saveMemo, textToSave, type MemoRun } from '../memo';
import { LEVEL_FRESH_MS, WAVE_BARS, WAVE_COLORS, WAVE_TICK_MS, barHeight, clockText, levelOf, nextBar, shiftWave, waveIndex } from '../waves';
import { AUTO_START_MS, DictationButton, type DictationCtl } from './DictationButton';

export const MEMO_NOTICE_MS = 2000;
export const MEMO_MAX_W = 380;
export const MEMO_MAX_H = 620;

export function memoBox(width: number, height: number): { width: number; maxHeight: number } {
  return { width: Math.min(MEMO_MAX_W, width - 32), maxHeight: Math.min(MEMO_MAX_H, Math.round(height * 0.82)) };
}

export function VoiceMemoSheet({ visible, onClose }: { visible: boolean; onClose: () => void }) {
  if (!visible) return null;
  return <MemoBody onClose={onClose} />;
}

function MemoBody({ onClose }: { onClose: () => void }) {
  const { t, state, update, notify, updateSettings } = useStore();
  const win = useWindowSize();
  const ctl = useRef<DictationCtl | null>(null);
  const [run, setRun] = useState<MemoRun>(freshRun);
  const runRef = useRef(run);
  runRef.current = run;
  const [listening, setListening] = useState(false);
  const [secs, setSecs] = useState(0);
  const [bars, setBars] = useState<number[]>(() => Array(WAVE_BARS).fill(0.06));
  const level = useRef<{ v: number; at: number } | null>(null);
  const colour = WAVE_COLORS[waveIndex(state.settings.micWaves)];

  useEffect(() => {
    const id = setInterval(() => {
      const l = level.current;
      const bar = nextBar(l ? l.v : null, l ? Date.now() - l.at : Infinity, listening, Math.random());
      setBars((b) => shiftWave(b, bar));
      if (runRef.current.state === 'rec') setSecs((s) => s + WAVE_TICK_MS / 1000);
    }, WAVE_TICK_MS);
    return () => clearInterval(id);
  }, [listening]);

  const save = (text: string | null) => {
    if (!text) return;
    update((s) => saveMemo(s, text));
    playDing(state.settings.dingSound);
    notify(t('tasksTab.addedToInbox'), 'flash', MEMO_NOTICE_MS);
  };
  const finishAndSave = (after: () => void) => {
    const r = runRef.current;
    const end = (text: string) => {
      const heard = acceptHeard(r, text);
      const s = textToSave(heard);
      save(s);
      setRun({ ...heard, state: 'done', saved: true });
      after();
    };
    if (r.state === 'done') return after();
    if (ctl.current && r.state === 'rec') ctl.current.finish(end);
    else end(r.text);
  };
  const pause = () => {
    if (run.state === 'rec') {
      setRun({ ...run, state: 'paused' });
      ctl.current?.finish(() => undefined);
    } else if (run.state === 'paused') {
      setRun({ ...run, state: 'rec' });
      ctl.current?.start();
    }
  };
  const stopOrRestart = () => {
    if (run.state === 'done') {
      setRun(freshRun());
      setSecs(0);
      setTimeout(() => ctl.current?.start(), AUTO_START_MS);
    } else finishAndSave(() => undefined);
  };
  const close = () => finishAndSave(onClose);
  const box = memoBox(win.width, win.height);
  const label = run.state === 'done' ? t('x160a.startRec') : t('x160a.stop');
  return (
    <Modal transparent visible onRequestClose={close}>
      <View style={{ flex: 1, backgroundColor: 'rgba(0,0,0,0.35)', alignItems: 'center', justifyContent: 'center' }}>
        <View role="dialog" aria-label={t('x150b.record')} style={{ ...box, backgroundColor: '#16213F', borderRadius: 20, overflow: 'hidden' }}>
          <PopHeader title={t('x150b.record')} icon="mic" onClose={close} closeLabel={t('task.close')} />
          <View style={{ padding: 18, gap: 14, alignItems: 'center' }}>
            <DictationButton
              headless
              autoStart
              ctl={ctl}
              value={run.state === 'done' ? '' : run.text}
              onText={(heard) => setRun((r) => acceptHeard(r, heard))}
              onActive={setListening}
              onVolume={(v) => (level.current = { v: levelOf(v), at: Date.now() })}
            />
            <Btn label={t('voice.waves')} onPress={() => updateSettings({ micWaves: ((waveIndex(state.settings.micWaves) + 1) % 3) as never })} style={{ height: 120, flexDirection: 'row', alignItems: 'center', gap: 3 }}>
              {bars.map((h, i) => (
                <View key={i} style={{ width: 5, borderRadius: 3, height: barHeight(h, i), backgroundColor: colour }} />
              ))}
            </Btn>
            <Text role="timer" style={{ color: '#FFFFFF', fontSize: 22, fontWeight: '700' }}>{clockText(secs)}</Text>
            <Text style={{ color: '#E5E7EB', fontSize: 16, minHeight: 48, textAlign: 'center' }} numberOfLines={6}>{run.text}</Text>
            <View style={{ flexDirection: 'row', gap: 16 }}>
              {run.state !== 'done' ? (
                <Btn label={run.state === 'paused' ? t('x160a.resume') : t('x160a.pause')} onPress={pause} style={{ width: 56, height: 56, borderRadius: 28, backgroundColor: '#5A6487' }}>
                  <Glyph name={run.state === 'paused' ? 'play' : 'pause'} size={26} color="#FFFFFF" />
                </Btn>
              ) : null}
              <Btn label={label} onPress={stopOrRestart} style={{ width: 56, height: 56, borderRadius: 28, backgroundColor: run.state === 'done' ? '#33BB7A' : '#EF4444' }}>
                <Glyph name={run.state === 'done' ? 'mic' : 'stop'} size={26} color="#FFFFFF" />
              </Btn>
            </View>
          </View>
        </View>
      </View>
    </Modal>
  );
}
