// The repetition presets in the settings: "Only once", the presets with their
// times, and up to ten personal schedules. Every change is stored at once.
import { useState } from 'react';
import { Pressable, Text, View } from 'react-native';
import { showAlert } from '../../alerts/queue';
import { useStore } from '../../store/store';
import type { AppSettings } from '../../store/types';
import { pickMinePref, presetTimes, setPresetTimes, toggleOncePref, togglePresetPref } from '../presetPrefs';
import { MAX_MINE, PRESETS, type RepeatPrefs, addMine, getPrefs, packPrefs, removeMine, rulesText } from '../repeat';
import { Glyph } from './glyphs';
import { ManualSchedule } from './ManualSchedule';
import { ACCENT, Btn, CheckRow, INK, LINE, MUTED, SectionTitle } from './parts';
import { TimeChips } from './TimeChips';
import { useNow } from './useNow';
import { mineFullNotice } from './useRoutine';

export function RepeatPresetsEditor() {
  const { fullState, t, lang, updateSettings } = useStore();
  const now = useNow(60_000);
  const prefs = getPrefs(fullState.settings.repeatPrefs);
  const [open, setOpen] = useState(false);
  const [adding, setAdding] = useState(false);
  const tr = t as (k: string, p?: Record<string, unknown>) => string;
  const store = (next: RepeatPrefs) => next !== prefs && updateSettings({ repeatPrefs: packPrefs(next) } as Partial<AppSettings>);
  const title = t('remind.presetsTitle');
  const mark = t('remind.defaultMark');

  return (
    <View style={{ borderWidth: 1, borderColor: LINE, borderRadius: 12, paddingHorizontal: 12, backgroundColor: '#FFFFFF' }}>
      <Pressable onPress={() => setOpen((o) => !o)} accessibilityRole="button" aria-expanded={open} aria-label={title} title={title} style={{ flexDirection: 'row', alignItems: 'center', gap: 8, paddingVertical: 12 }}>
        <Glyph name="repeat" size={18} color={ACCENT} />
        <Text style={{ flex: 1, fontSize: 16, fontWeight: '600', color: INK }}>{title}</Text>
        <Text style={{ color: MUTED }}>{open ? '▴' : '▾'}</Text>
      </Pressable>
      {open ? (
        <View style={{ paddingBottom: 10 }}>
          <CheckRow label={t('remind.onlyOnce')} note={prefs.once ? mark : undefined} on={!!prefs.once} onPress={() => store(toggleOncePref(prefs))} />
          {PRESETS.map((p) => {
            const on = prefs.on.includes(p);
            return (
              <CheckRow key={p} label={t(`remind.preset.${p}`)} note={on && !prefs.picks.length ? mark : undefined} on={on && !prefs.picks.length} onPress={() => store(togglePresetPref(prefs, p))}>
                {on ? <TimeChips times={presetTimes(prefs, p)} onChange={(ts) => store(setPresetTimes(prefs, p, ts))} /> : null}
              </CheckRow>
            );
          })}
          <SectionTitle>{t('remind.mySchedules')}</SectionTitle>
          {prefs.mine.map((m) => {
            const text = rulesText(m.rules, tr, lang);
            const chosen = prefs.picks.includes(m.id);
            const del = t('remind.deleteScheduleOf', { rules: text });
            return (
              <View key={m.id} style={{ flexDirection: 'row', alignItems: 'center', gap: 8 }}>
                <View style={{ flex: 1 }}>
                  <CheckRow label={text} note={chosen ? mark : undefined} on={chosen} onPress={() => store(pickMinePref(prefs, m.id))} />
                </View>
                <Pressable
                  onPress={() =>
                    showAlert(t('remind.deleteSchedule'), text, [
                      { text: t('remind.cancel'), style: 'cancel' },
                      { text: t('remind.delete'), style: 'destructive', onPress: () => store(removeMine(getPrefs(fullState.settings.repeatPrefs), m.id)) },
                    ])
                  }
                  accessibilityRole="button"
                  aria-label={del}
                  title={del}
                  style={{ padding: 6 }}
                >
                  <Glyph name="trash-outline" size={18} color={MUTED} />
                </Pressable>
              </View>
            );
          })}
          {adding ? (
            <ManualSchedule
              now={now}
              onCancel={() => setAdding(false)}
              onDone={(sch) => {
                setAdding(false);
                const next = addMine(prefs, sch.rules);
                if (next === 'full') mineFullNotice(t);
                else store(next);
              }}
            />
          ) : (
            <Btn
              label={t('remind.addSchedule')}
              kind="quiet"
              style={{ alignSelf: 'flex-start' }}
              onPress={() => (prefs.mine.length >= MAX_MINE ? mineFullNotice(t) : setAdding(true))}
            />
          )}
        </View>
      ) : null}
    </View>
  );
}
