// The rows of the repetition choice: one-time date for lists, the current
// repetition, presets with their times, the manual schedule, personal
// schedules and the number of repeats.
import { useState } from 'react';
import { Text, View } from 'react-native';
import { TextInput } from './rn';
import { defaultWeekStart } from '../../dates/days';
import { useStore } from '../../store/store';
import { PRESETS, type Repetition, isOnce, rulesText } from '../repeat';
import { mineWouldOverflow, pressManual, pressMine, pressPreset, toggleOnce } from '../routine';
import { DateTimePicker } from './DateTimePicker';
import { ManualSchedule } from './ManualSchedule';
import { CheckRow, INK, LINE, MUTED, SectionTitle, SwitchRow } from './parts';
import { TimeChips } from './TimeChips';
import { mineFullNotice, type Routine } from './useRoutine';

export function weekStartOf(settings: { calendarWeekStart?: unknown }, lang: string): number {
  const v = settings.calendarWeekStart;
  return v === 0 || v === 1 || v === 6 ? v : defaultWeekStart(lang);
}

export function RoutineChoice({ routine, current, list, now }: { routine: Routine; current?: Repetition; list: boolean; now: Date }) {
  const { t, lang, fullState } = useStore();
  const { st, set, prefs } = routine;
  const [manualOpen, setManualOpen] = useState(false);
  const tr = t as (k: string, p?: Record<string, unknown>) => string;

  if (manualOpen)
    return (
      <ManualSchedule
        now={now}
        onCancel={() => setManualOpen(false)}
        onDone={(m) => {
          set((s) => pressManual(s, m));
          setManualOpen(false);
        }}
      />
    );

  const once = st.mode === 'once';
  return (
    <View>
      {list ? <CheckRow label={t('remind.onlyOnce')} on={once} onPress={() => set((s) => toggleOnce(s, prefs))} /> : null}
      {once ? (
        <View>
          <Text style={{ fontSize: 13, color: MUTED, marginTop: 8 }}>{t('remind.onceNote')}</Text>
          <DateTimePicker
            compact
            value={st.onceAt}
            onChange={(d) => set((s) => ({ ...s, onceAt: d }))}
            lang={lang}
            weekStart={weekStartOf(fullState.settings, lang)}
            now={now}
            t={t}
          />
        </View>
      ) : (
        <View>
          {current && current.rules?.length && !isOnce(current) ? (
            <CheckRow label={rulesText(current.rules, tr, lang)} on={st.mode === 'current'} onPress={() => set((s) => ({ ...s, mode: 'current' }))} />
          ) : null}
          {PRESETS.map((p) => {
            const on = st.mode === 'preset' && !st.manualChosen && st.presetsOn.includes(p);
            return (
              <CheckRow key={p} label={t(`remind.preset.${p}`)} on={on} onPress={() => set((s) => pressPreset(s, p))}>
                {on ? <TimeChips times={st.times[p]} onChange={(ts) => set((s) => ({ ...s, times: { ...s.times, [p]: ts } }))} /> : null}
              </CheckRow>
            );
          })}
          <CheckRow
            label={t('remind.setManually')}
            on={st.mode === 'preset' && st.manualChosen}
            note={st.manualChosen && st.manual ? rulesText(st.manual.rules, tr, lang) : undefined}
            onPress={() => setManualOpen(true)}
          />
          {st.manualChosen && st.manual ? (
            <SwitchRow
              label={t('remind.saveToMine')}
              on={st.saveToMine}
              onPress={() => {
                if (!st.saveToMine && mineWouldOverflow(prefs, st.manual!.rules)) mineFullNotice(t);
                else set((s) => ({ ...s, saveToMine: !s.saveToMine }));
              }}
            />
          ) : null}
          {prefs.mine.length ? <SectionTitle>{t('remind.mySchedules')}</SectionTitle> : null}
          {prefs.mine.map((m) => (
            <CheckRow key={m.id} label={rulesText(m.rules, tr, lang)} on={st.mode === 'mine' && st.minePicks.includes(m.id)} onPress={() => set((s) => pressMine(s, m.id))} />
          ))}
          <View style={{ height: 1, backgroundColor: LINE, marginVertical: 10 }} />
          <CheckRow label={t('remind.noEnd')} on={!st.limited} onPress={() => set((s) => ({ ...s, limited: false }))} />
          <View style={{ flexDirection: 'row', alignItems: 'center', paddingVertical: 10, gap: 10 }}>
            <Text style={{ flex: 1, fontSize: 15, color: INK }}>{t('remind.repeats')}</Text>
            <TextInput
              aria-label={t('remind.repeats')}
              title={t('remind.repeats')}
              value={st.max}
              inputMode="numeric"
              maxLength={3}
              onChangeText={(v) => {
                const digits = v.replace(/\D/g, '').slice(0, 3);
                set((s) => ({ ...s, max: digits, limited: digits !== '' || s.limited }));
              }}
              style={{ width: 70, height: 38, borderWidth: 1, borderColor: st.limited ? '#2F80ED' : LINE, borderRadius: 8, textAlign: 'center', fontSize: 15, color: INK }}
            />
          </View>
        </View>
      )}
    </View>
  );
}
