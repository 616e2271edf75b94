// The period of the view at a glance: every day with items, then what the
// calendar shows and where its settings are.
import { Pressable, Text, View } from 'react-native';
import { altDate, dayKey, fullDate, weekdayName } from '../../dates';
import { Btn, INK, LINE, MUTED, SectionTitle } from '../../reminders/ui/parts';
import { SheetFrame } from '../../reminders/ui/SheetFrame';
import { useStore } from '../../store/store';
import { nav } from '../../wide/nav';
import { cellItems, dayCount, dayItems, type CellItem } from '../dayItems';
import { PASSED_GREY } from './DayCell';

export function RangeSheet({
  days,
  month,
  alt,
  now,
  onClose,
  onToday,
  onItem,
}: {
  days: Date[];
  month: boolean;
  alt: string;
  now: Date;
  onClose: () => void;
  onToday: () => void;
  onItem: (i: CellItem, day: Date) => void;
}) {
  const { state, t, lang, categoryName } = useStore();
  const first = days[0];
  const last = days[days.length - 1];
  const range = `${fullDate(first, lang)} – ${fullDate(last, lang)}`;
  const withItems = days.map((d) => ({ d, items: cellItems(dayItems(state, dayKey(d), now), categoryName) })).filter((x) => x.items.length);
  const today = dayCount(dayItems(state, dayKey(now), now));
  return (
    <SheetFrame title={t(month ? 'calendar.rangeMonth' : 'calendar.rangeWeek')} subtitle={range} closeLabel={t('calendar.close')} onClose={onClose}>
      {alt ? <Text style={{ fontSize: 13, color: MUTED }}>{`${altDate(first, alt)} – ${altDate(last, alt)}`}</Text> : null}
      <View style={{ flexDirection: 'row', alignItems: 'center', gap: 10, paddingVertical: 8 }}>
        <Text style={{ flex: 1, fontSize: 15, color: INK }}>{t('calendar.todayCount', { count: today })}</Text>
        <Btn label={t('calendar.today')} onPress={onToday} />
      </View>
      {withItems.map(({ d, items }) => (
        <View key={dayKey(d)} style={{ paddingTop: 8 }}>
          <Text style={{ fontSize: 13, fontWeight: '700', color: MUTED }}>{`${weekdayName(d, lang)} ${fullDate(d, lang)}${alt ? ' · ' + altDate(d, alt) : ''}`}</Text>
          {items.map((i) => {
            const label = i.time ? `${i.time} · ${i.label}` : i.label;
            return (
              <Pressable key={`${i.kind}:${i.id}`} onPress={() => onItem(i, d)} accessibilityRole="button" aria-label={label} title={label} style={{ paddingVertical: 7, borderBottomWidth: 1, borderBottomColor: LINE }}>
                <Text style={{ fontSize: 15, color: i.passed ? PASSED_GREY : INK }}>{label}</Text>
              </Pressable>
            );
          })}
        </View>
      ))}
      {!withItems.length ? <Text style={{ fontSize: 15, color: MUTED, paddingVertical: 10 }}>{t('calendar.nothingPeriod')}</Text> : null}
      <SectionTitle>{t('calendar.whatShows')}</SectionTitle>
      <Text style={{ fontSize: 14, color: INK, paddingVertical: 2 }}>{t('calendar.whatShowsLists')}</Text>
      <Text style={{ fontSize: 14, color: INK, paddingVertical: 2 }}>{t('calendar.whatShowsTasks')}</Text>
      <Text style={{ fontSize: 13, color: MUTED, paddingVertical: 4 }}>{t('calendar.defaultTimes')}</Text>
      <Btn
        label={t('calendar.openSettings')}
        onPress={() => {
          onClose();
          nav.push('/settings?open=reminders');
        }}
        style={{ marginTop: 8 }}
      />
    </SheetFrame>
  );
}
