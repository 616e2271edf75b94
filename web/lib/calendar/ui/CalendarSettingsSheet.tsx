// What the calendar shows: another calendar beside dates, the week start,
// the opening view, the holiday sets, and the device calendars (phones only).
import { Pressable, Text, View } from 'react-native';
import { ALT_CALS, HOLIDAY_SETS, altDate, altSupported, defaultWeekStart, holidaySetChoices, parseHolidaySets, toggleHolidaySet, weekdayName, type HolidaySet } from '../../dates';
import { CheckRow, SectionTitle } from '../../reminders/ui/parts';
import { SheetFrame } from '../../reminders/ui/SheetFrame';
import { useStore } from '../../store/store';
import { CALENDAR_VIEWS } from './viewMemory';

const SYNC_NOTE_MS = 3500;
// 2031-03-02 is a Sunday: days 0, 1 and 6 after it name the weekdays.
const weekdayDate = (n: number) => new Date(2031, 2, 2 + n, 12);

export function CalendarSettingsSheet({ onClose }: { onClose: () => void }) {
  const { fullState, t, lang, updateSettings, notify } = useStore();
  const s = fullState.settings as Record<string, unknown>;
  const alt = typeof s.calendarAlt === 'string' ? s.calendarAlt : '';
  const first = [0, 1, 6].includes(s.calendarWeekStart as number) ? (s.calendarWeekStart as number) : defaultWeekStart(lang);
  const view = typeof s.calendarView === 'string' ? s.calendarView : 'month';
  const sets = parseHolidaySets(s.holidaySets);
  const choices = holidaySetChoices(lang).filter((x) => (HOLIDAY_SETS as readonly string[]).includes(x));
  const set = (patch: Record<string, unknown>) => updateSettings(patch as never);
  const toggleSet = (h: HolidaySet) => {
    const r = toggleHolidaySet(sets, h);
    if (r.refused) notify(t('holidays.tooManySets'), 'close', 2500);
    else set({ holidaySets: r.sets });
  };
  const today = new Date();
  return (
    <SheetFrame title={t('calendar.settings')} closeLabel={t('calendar.close')} onClose={onClose}>
      <SectionTitle>{t('calendar.altCalendar')}</SectionTitle>
      <CheckRow label={t('calendar.none')} on={!alt} onPress={() => set({ calendarAlt: '' })} />
      {(Object.keys(ALT_CALS) as (keyof typeof ALT_CALS)[]).filter((c) => altSupported(c)).map((c) => (
        <CheckRow key={c} label={t(`calendar.alt.${c}`)} note={altDate(today, c)} on={alt === c} onPress={() => set({ calendarAlt: c })} />
      ))}
      <SectionTitle>{t('calendar.weekStarts')}</SectionTitle>
      {[0, 1, 6].map((n) => (
        <CheckRow key={n} label={weekdayName(weekdayDate(n), lang)} on={first === n} onPress={() => set({ calendarWeekStart: n })} />
      ))}
      <SectionTitle>{t('calendar.openingView')}</SectionTitle>
      {CALENDAR_VIEWS.map((v) => (
        <CheckRow key={v} label={t(`calendar.view.${v}`)} on={view === v} onPress={() => set({ calendarView: v })} />
      ))}
      <SectionTitle>{t('calendar.holidays')}</SectionTitle>
      {choices.map((h) => (
        <CheckRow key={h} label={t(`holidays.sets.${h}`)} on={sets.includes(h)} onPress={() => toggleSet(h)} />
      ))}
      <View style={{ paddingTop: 10 }}>
        {/* Shown disabled: this host has no device calendars; pressing says where they are. */}
        <Pressable
          onPress={() => notify(t('calendar.deviceSyncNote'), 'information-circle-outline', SYNC_NOTE_MS)}
          accessibilityRole="switch"
          aria-checked={false}
          aria-disabled
          aria-label={t('calendar.deviceSync')}
          title={t('calendar.deviceSync')}
          style={{ flexDirection: 'row', alignItems: 'center', paddingVertical: 11, opacity: 0.5 }}
        >
          <Text style={{ flex: 1, fontSize: 15, color: '#1B1F24' }}>{t('calendar.deviceSync')}</Text>
          <View style={{ width: 36, height: 20, borderRadius: 10, backgroundColor: '#D1D5DB' }} />
        </Pressable>
      </View>
    </SheetFrame>
  );
}
