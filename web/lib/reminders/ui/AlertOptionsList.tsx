// The alert keys of a reminder, the chosen ones first, and up to three custom
// times picked with a small date-time picker.
import { useState } from 'react';
import { View } from 'react-native';
import { useStore } from '../../store/store';
import { type DueStamp, makeDue } from '../stamps';
import { ALERT_KEYS, MAX_CUSTOM, RECOMMENDED, dueLabel } from '../times';
import { DateTimePicker } from './DateTimePicker';
import { Btn, CheckRow, Chip, LINE } from './parts';
import { weekStartOf } from './RoutineChoice';

/** Where the small picker starts: a day before the chosen time if still ahead, else the next whole hour, else the chosen time. */
export function firstCustomValue(chosen: Date, now: Date): Date {
  const dayBefore = new Date(chosen.getFullYear(), chosen.getMonth(), chosen.getDate() - 1, chosen.getHours(), chosen.getMinutes());
  if (dayBefore.getTime() > now.getTime()) return dayBefore;
  const hour = new Date(now.getFullYear(), now.getMonth(), now.getDate(), now.getHours() + 1, 0);
  if (hour.getTime() <= chosen.getTime()) return hour;
  return chosen;
}

export function AlertOptionsList({
  keys,
  custom,
  chosen,
  now,
  onKeys,
  onCustom,
}: {
  keys: string[];
  custom: DueStamp[];
  chosen: Date;
  now: Date;
  onKeys: (k: string[]) => void;
  onCustom: (c: DueStamp[]) => void;
}) {
  const { t, lang, fullState } = useStore();
  // The order is fixed when the list opens, so rows do not jump while toggled.
  const [order] = useState(() => [...ALERT_KEYS.filter((k) => keys.includes(k)), ...ALERT_KEYS.filter((k) => !keys.includes(k))]);
  const [split] = useState(() => ALERT_KEYS.filter((k) => keys.includes(k)).length);
  const [picking, setPicking] = useState<Date | null>(null);
  const toggle = (k: string) => onKeys(ALERT_KEYS.filter((x) => (x === k ? !keys.includes(k) : keys.includes(x))));
  const canSet = !!picking && picking.getTime() > now.getTime() && picking.getTime() <= chosen.getTime();

  return (
    <View>
      {order.map((k, i) => (
        <View key={k}>
          {i === split && split > 0 && split < order.length ? <View style={{ height: 2, backgroundColor: LINE, marginVertical: 4 }} /> : null}
          <CheckRow label={t(`alerts.k.${k}`)} note={(RECOMMENDED as readonly string[]).includes(k) ? t('remind.recommended') : undefined} on={keys.includes(k)} onPress={() => toggle(k)} />
        </View>
      ))}
      <View style={{ flexDirection: 'row', flexWrap: 'wrap', gap: 8, paddingVertical: 10 }}>
        {custom.map((c) => (
          <Chip key={c} label={dueLabel(c, now)} removeLabel={t('remind.removeTime', { when: dueLabel(c, now) })} onRemove={() => onCustom(custom.filter((x) => x !== c))} />
        ))}
      </View>
      {custom.length < MAX_CUSTOM && !picking ? <Btn label={t('remind.setDateTime')} kind="quiet" onPress={() => setPicking(firstCustomValue(chosen, now))} style={{ alignSelf: 'flex-start' }} /> : null}
      {picking ? (
        <View style={{ borderWidth: 1, borderColor: LINE, borderRadius: 12, padding: 8, marginTop: 6 }}>
          <DateTimePicker compact value={picking} onChange={setPicking} lang={lang} weekStart={weekStartOf(fullState.settings, lang)} now={now} until={chosen} t={t} />
          <View style={{ flexDirection: 'row', gap: 10, justifyContent: 'flex-end' }}>
            <Btn label={t('remind.cancel')} onPress={() => setPicking(null)} />
            <Btn
              label={t('remind.setReminder')}
              kind="primary"
              disabled={!canSet}
              onPress={() => {
                const s = makeDue(picking);
                if (!custom.includes(s) && custom.length < MAX_CUSTOM) onCustom([...custom, s].sort());
                setPicking(null);
              }}
            />
          </View>
        </View>
      ) : null}
    </View>
  );
}

