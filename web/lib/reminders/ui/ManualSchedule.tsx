// The manual schedule in three steps: up to five days of a month, the times
// of the day, then how many months apart.
import { useMemo, useState } from 'react';
import { Pressable, Text, View } from 'react-native';
import { useStore } from '../../store/store';
import { weekFirstDay } from '../repeat';
import { MANUAL_EVERY, MANUAL_MAX_DAYS, type ManualSchedule as Schedule, manualSchedule } from '../routine';
import { fullDateLabel, monthCells, weekdayInitials } from './DateTimePicker';
import { ACCENT, Btn, CheckRow, INK, MUTED } from './parts';
import { TimeChips } from './TimeChips';

export function ManualSchedule({ now, onDone, onCancel }: { now: Date; onDone: (s: Schedule) => void; onCancel: () => void }) {
  const { t, lang } = useStore();
  const [step, setStep] = useState<1 | 2 | 3>(1);
  const [shown, setShown] = useState({ y: now.getFullYear(), m: now.getMonth() });
  const [days, setDays] = useState<number[]>([]);
  const [times, setTimes] = useState<string[]>(['08:00']);
  const [every, setEvery] = useState<number>(1);
  const first = weekFirstDay(lang);
  const rtl = lang === 'he' || lang === 'ar';
  const cells = useMemo(() => monthCells(shown.y, shown.m, first), [shown, first]);
  const heads = useMemo(() => weekdayInitials(first, lang), [first, lang]);
  const move = (n: number) => {
    setDays([]);
    setShown(({ y, m }) => ({ y: y + Math.floor((m + n) / 12), m: (((m + n) % 12) + 12) % 12 }));
  };
  const toggle = (d: number) => setDays((ds) => (ds.includes(d) ? ds.filter((x) => x !== d) : ds.length >= MANUAL_MAX_DAYS ? ds : [...ds, d]));
  let title = '';
  try {
    title = new Intl.DateTimeFormat(lang, { month: 'long', year: 'numeric' }).format(new Date(shown.y, shown.m, 1, 12));
  } catch {
    title = `${shown.m + 1}.${shown.y}`;
  }

  if (step === 1)
    return (
      <View>
        <View style={{ flexDirection: 'row', alignItems: 'center', justifyContent: 'space-between', marginVertical: 6 }}>
          <Btn label={t('remind.prevMonth')} onPress={() => move(-1)}>
            <Text style={{ fontSize: 18 }}>{rtl ? '›' : '‹'}</Text>
          </Btn>
          <Text style={{ fontSize: 15, fontWeight: '700', color: INK }}>{title}</Text>
          <Btn label={t('remind.nextMonth')} onPress={() => move(1)}>
            <Text style={{ fontSize: 18 }}>{rtl ? '‹' : '›'}</Text>
          </Btn>
        </View>
        <View style={{ flexDirection: 'row' }}>
          {heads.map((h, i) => (
            <Text key={i} style={{ width: `${100 / 7}%`, textAlign: 'center', fontSize: 12, color: MUTED }}>
              {h}
            </Text>
          ))}
        </View>
        <View style={{ flexDirection: 'row', flexWrap: 'wrap' }}>
          {cells.map((d, i) => {
            if (!d) return <View key={i} style={{ width: `${100 / 7}%`, height: 38 }} />;
            const on = days.includes(d.getDate());
            const label = fullDateLabel(d, lang);
            return (
              <View key={i} style={{ width: `${100 / 7}%`, height: 38, alignItems: 'center', justifyContent: 'center' }}>
                <Pressable
                  onPress={() => toggle(d.getDate())}
                  accessibilityRole="checkbox"
                  aria-checked={on}
                  aria-label={label}
                  title={label}
                  style={{ width: 34, height: 34, borderRadius: 17, alignItems: 'center', justifyContent: 'center', backgroundColor: on ? ACCENT : 'transparent' }}
                >
                  <Text style={{ color: on ? '#FFFFFF' : INK, fontSize: 14 }}>{d.getDate()}</Text>
                </Pressable>
              </View>
            );
          })}
        </View>
        <Text style={{ fontSize: 13, color: MUTED, marginVertical: 8 }}>{t('remind.pickHint', { n: days.length })}</Text>
        <View style={{ flexDirection: 'row', gap: 10, justifyContent: 'flex-end' }}>
          <Btn label={t('remind.cancel')} onPress={onCancel} />
          <Btn label={t('remind.next')} kind="primary" disabled={!days.length} onPress={() => setStep(2)} />
        </View>
      </View>
    );

  if (step === 2)
    return (
      <View>
        <Text style={{ fontSize: 15, fontWeight: '700', color: INK, marginVertical: 8 }}>{t('remind.timesStep')}</Text>
        <TimeChips times={times} onChange={setTimes} />
        <View style={{ flexDirection: 'row', gap: 10, justifyContent: 'flex-end', marginTop: 12 }}>
          <Btn label={t('remind.back')} onPress={() => setStep(1)} />
          <Btn label={t('remind.next')} kind="primary" onPress={() => setStep(3)} />
        </View>
      </View>
    );

  return (
    <View>
      {MANUAL_EVERY.map((n) => (
        <CheckRow key={n} label={t(`remind.every.${n}`)} on={every === n} onPress={() => setEvery(n)} />
      ))}
      <View style={{ flexDirection: 'row', gap: 10, justifyContent: 'flex-end', marginTop: 12 }}>
        <Btn label={t('remind.back')} onPress={() => setStep(2)} />
        <Btn label={t('remind.ok')} kind="primary" onPress={() => onDone(manualSchedule(days, times, every, shown.y, shown.m + 1))} />
      </View>
    </View>
  );
}
