// The calendar: month, week and day views of what each day holds, with the
// day sheet, the item sheet, the settings sheet and adding from a day.
import { useMemo, useRef, useState } from 'react';
import { Pressable, ScrollView, Text, View } from 'react-native';
import { Icon } from '../../kit/icons';
import {
  TodayLabel,
  addDays,
  addMonths,
  altDate,
  dayKey,
  defaultWeekStart,
  fullDate,
  holidaysOn,
  monthStart,
  sameDay,
  startOfDay,
  weekStart,
  weekdayName,
} from '../../dates';
import { useDayNow } from '../../dates/useDayNow';
import { NewReminderSheet, dayStartDue } from '../../reminders/ui/NewReminderSheet';
import { NewListSheet } from '../../organizer/ui/lists/NewListSheet';
import { openWhen } from '../../reminders/editorRequests';
import { openTaskWhen } from '../../reminders/taskEditors';
import { setDue } from '../../organizer/tasks';
import { useListDayDrop } from '../../reminders/listDayDrop';
import { useStore } from '../../store/store';
import { useWide } from '../../wide/hooks';
import { DayBubble, bubbleSide } from './DayBubble';
import { cellItems, dayItems, type CellItem } from '../dayItems';
import { CalendarSettingsSheet } from './CalendarSettingsSheet';
import { DayCell } from './DayCell';
import { DayContentList, DaySheet } from './DaySheet';
import { ItemSheet } from './ItemSheet';
import { ListDropSheet } from './ListDropSheet';
import { RangeSheet } from './RangeSheet';
import { CALENDAR_VIEWS, type CalendarView, openingView, rememberView } from './viewMemory';

// The day view names Hebrew weekdays in their fixed form.
const HEBREW_DAYS = ['יום ראשון', 'יום שני', 'יום שלישי', 'יום רביעי', 'יום חמישי', 'יום שישי', 'שבת'];
export const longWeekday = (d: Date, lang: string) => (lang === 'he' ? HEBREW_DAYS[d.getDay()] : weekdayName(d, lang));

const MONTHS = ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov', 'Dec'];
const DOUBLE_PRESS_MS = 350;
const DOUBLE_PRESS_NARROW_MS = 250;

/** The header's period text: month abbreviations joined by an en dash, then the year range. */
export function periodText(first: Date, last: Date): string {
  const m = first.getMonth() === last.getMonth() && first.getFullYear() === last.getFullYear() ? MONTHS[first.getMonth()] : `${MONTHS[first.getMonth()]}–${MONTHS[last.getMonth()]}`;
  const y = first.getFullYear() === last.getFullYear() ? String(first.getFullYear()) : `${first.getFullYear()}–${last.getFullYear()}`;
  return `${m} ${y}`;
}

/** The days a view shows, from the week start of the period. */
export function viewDays(view: CalendarView, selected: Date, firstDay: number): Date[] {
  if (view === 'day') return [startOfDay(selected)];
  if (view === 'week') {
    const s = weekStart(selected, firstDay);
    return Array.from({ length: 7 }, (_, i) => addDays(s, i));
  }
  const first = monthStart(selected);
  const s = weekStart(first, firstDay);
  const next = addMonths(first, 1);
  const out: Date[] = [];
  for (let d = s; out.length < 42 && (d < next || out.length % 7 !== 0); d = addDays(d, 1)) out.push(d);
  return out;
}

export type AddKind = 'reminder' | 'recurring' | 'recurringList';

export function CalendarScreen() {
  const { fullState, state, t, lang, update, updateSettings, categoryName, appColor } = useStore();
  const settings = fullState.settings as Record<string, unknown>;
  const alt = typeof settings.calendarAlt === 'string' ? settings.calendarAlt : '';
  const firstDay = [0, 1, 6].includes(settings.calendarWeekStart as number) ? (settings.calendarWeekStart as number) : defaultWeekStart(lang);
  const now = useDayNow(alt === 'hebrew');
  const [view, setView] = useState<CalendarView>(() => openingView(settings.calendarView));
  const [selected, setSelected] = useState<Date>(() => startOfDay(new Date()));
  const [daySheet, setDaySheet] = useState<Date | null>(null);
  const [item, setItem] = useState<{ item: CellItem; day: Date } | null>(null);
  const [adding, setAdding] = useState<{ kind: AddKind; day: Date } | null>(null);
  const [settingsOpen, setSettingsOpen] = useState(false);
  const [rangeOpen, setRangeOpen] = useState(false);
  const [drop, setDrop] = useState<{ listId: string; day: string } | null>(null);
  const lastPress = useRef<{ key: string; at: number } | null>(null);
  const wide = useWide();
  const [bubble, setBubble] = useState<string | null>(null);
  const bubbleTimer = useRef<ReturnType<typeof setTimeout> | null>(null);
  const accent = appColor || '#2F80ED';

  const days = useMemo(() => viewDays(view, selected, firstDay), [view, selected, firstDay]);
  const sets = settings.holidaySets as unknown[] | undefined;
  const content = useMemo(() => {
    const m = new Map<string, { items: CellItem[]; holidays: string[] }>();
    for (const d of days) {
      const k = dayKey(d);
      m.set(k, { items: cellItems(dayItems(state, k, now), categoryName), holidays: holidaysOn(d, sets, t).map((h) => h.name) });
    }
    return m;
    // `now` changes only at the date boundary.
  }, [days, state, sets, t, categoryName, now]);

  useListDayDrop((listId, day) => setDrop({ listId, day }));
  // A task dropped on a day gets its reminder there: the editor opens on that day, at the task's own hour.
  const dropTask = (id: string, day: string) => {
    const task = state.tasks.find((x) => x.id === id);
    if (!task || task.done) return;
    if (task.repeat) {
      openTaskWhen(id);
      return;
    }
    if (!fullState.settings.taskAlerts) updateSettings({ taskAlerts: true } as never);
    const hour = task.due ? Number(task.due.slice(11, 13)) : undefined;
    openWhen({
      title: (task.text ?? '').split('\n')[0],
      due: dayStartDue(day, hour, new Date()),
      canRemove: !!task.due,
      onSave: (due, saved) => update((s) => setDue(s, id, due, { keys: saved.keys, custom: saved.custom }, saved.repeat ? { repeat: saved.repeat } : undefined)),
      onRemove: () => update((s) => setDue(s, id, null)),
    });
  };

  const choose = (v: CalendarView) => {
    setView(v);
    rememberView(v, settings.calendarView, updateSettings as never);
  };
  const move = (dir: 1 | -1) =>
    setSelected((d) => (view === 'month' ? addMonths(d, dir) : addDays(d, view === 'week' ? 7 * dir : dir)));
  const pressDay = (d: Date) => {
    const k = dayKey(d);
    const at = Date.now();
    const prev = lastPress.current;
    lastPress.current = { key: k, at };
    setSelected(d);
    if (bubbleTimer.current) clearTimeout(bubbleTimer.current);
    bubbleTimer.current = null;
    if (prev && prev.key === k && at - prev.at <= (wide ? DOUBLE_PRESS_MS : DOUBLE_PRESS_NARROW_MS)) {
      lastPress.current = null;
      setBubble(null);
      setDaySheet(d);
      return;
    }
    // Narrow: a single press opens or closes the day's bubble once no second press follows.
    if (!wide) bubbleTimer.current = setTimeout(() => setBubble((b) => (b === k ? null : k)), DOUBLE_PRESS_NARROW_MS);
  };
  const clearBubble = () => {
    setBubble(null);
    setSelected(startOfDay(new Date()));
  };

  const title = view === 'month' ? periodText(monthStart(selected), monthStart(selected)) : periodText(days[0], days[days.length - 1]);
  const altRange = alt ? (view === 'month' ? [altDate(monthStart(selected), alt), altDate(addDays(addMonths(selected, 1), -1), alt)] : [altDate(days[0], alt), altDate(days[days.length - 1], alt)]).filter(Boolean).join(' – ') : '';
  const todayKey = dayKey(now);
  const showLists = (settings.calendarShow as { lists?: boolean } | undefined)?.lists !== false;
  const showTasks = (settings.calendarShow as { tasks?: boolean } | undefined)?.tasks !== false;
  const toggleShow = (k: 'lists' | 'tasks') => {
    const cur = (settings.calendarShow as Record<string, boolean> | undefined) ?? {};
    updateSettings({ calendarShow: { ...cur, [k]: cur[k] === false } } as never);
  };

  const cell = (d: Date, opts: { dim?: boolean; slots: number; lines?: boolean }) => {
    const k = dayKey(d);
    const c = content.get(k) ?? { items: [], holidays: [] };
    return (
      <DayCell
        key={k}
        date={d}
        lang={lang}
        t={t}
        items={c.items}
        holidays={c.holidays}
        alt={alt ? altDate(d, alt, true) : ''}
        dim={!!opts.dim}
        today={k === todayKey}
        selected={sameDay(d, selected)}
        accent={accent}
        slots={opts.slots}
        lines={opts.lines}
        onPress={() => pressDay(d)}
        onInfo={() => setDaySheet(d)}
        onItem={(i) => setItem({ item: i, day: d })}
        onTaskDrop={(id) => dropTask(id, k)}
        bubble={
          !wide && bubble === k ? (
            <DayBubble
              day={d}
              items={c.items}
              holidays={c.holidays}
              side={bubbleSide((d.getDay() - firstDay + 7) % 7, lang === 'he' || lang === 'ar')}
              onItem={(i) => {
                setBubble(null);
                setItem({ item: i, day: d });
              }}
              onAdd={(kind) => {
                setBubble(null);
                setAdding({ kind, day: d });
              }}
            />
          ) : undefined
        }
      />
    );
  };

  const headDays = days.slice(0, 7);
  return (
    <View style={{ flex: 1, minHeight: '100vh', backgroundColor: '#F5F6F8' }}>
      <View style={{ flexDirection: 'row', alignItems: 'center', flexWrap: 'wrap', paddingHorizontal: 16, paddingTop: 16, paddingBottom: 8, gap: 6 }}>
        <Icon name="calendar" size={24} color={accent} />
        <Text role="heading" aria-level={1} style={{ fontSize: 22, fontWeight: '700', color: '#1B1F24' }}>
          {t('calendar.title')}
        </Text>
        <TodayLabel lang={lang} calendar={alt || null} style={{ fontSize: 13, color: '#6B7280' }} />
        <View style={{ flex: 1 }} />
        <HeadButton icon="chevron-back" label={t('calendar.prev')} onPress={() => move(-1)} />
        <View style={{ alignItems: 'center', minWidth: 96 }}>
          <Text aria-live="polite" style={{ fontSize: 17, fontWeight: '700', color: '#1B1F24' }}>
            {title}
          </Text>
          {altRange ? <Text style={{ fontSize: 12, color: '#6B7280' }}>{altRange}</Text> : null}
        </View>
        <HeadButton icon="chevron-forward" label={t('calendar.next')} onPress={() => move(1)} />
        <Pressable onPress={() => setSelected(startOfDay(new Date()))} accessibilityRole="button" aria-label={t('calendar.today')} title={t('calendar.today')} style={{ paddingHorizontal: 10, paddingVertical: 6, borderRadius: 8, backgroundColor: '#FFFFFF' }}>
          <Text style={{ fontSize: 14, color: '#1B1F24' }}>{t('calendar.today')}</Text>
        </Pressable>
        <View role="tablist" style={{ flexDirection: 'row', backgroundColor: '#E9ECEF', borderRadius: 10, padding: 3, gap: 3 }}>
          {CALENDAR_VIEWS.map((v) => {
            const label = t(`calendar.view.${v}`);
            const on = v === view;
            return (
              <Pressable key={v} onPress={() => choose(v)} accessibilityRole="tab" aria-selected={on} aria-label={label} title={label} style={{ paddingVertical: 6, paddingHorizontal: 11, borderRadius: 8, backgroundColor: on ? '#FFFFFF' : 'transparent' }}>
                <Text style={{ fontSize: 14, fontWeight: on ? '700' : '500', color: on ? '#1B1F24' : '#6B7280' }}>{label}</Text>
              </Pressable>
            );
          })}
        </View>
        <HeadButton icon="list" label={`${t('calendar.showLists')} · ${t(showLists ? 'calendar.shown' : 'calendar.hidden')}`} on={showLists} onPress={() => toggleShow('lists')} />
        <HeadButton icon="notifications" label={`${t('calendar.showTasks')} · ${t(showTasks ? 'calendar.shown' : 'calendar.hidden')}`} on={showTasks} onPress={() => toggleShow('tasks')} />
        <HeadButton icon="information-circle-outline" label={t('calendar.rangeInfo')} onPress={() => setRangeOpen(true)} />
        <HeadButton icon="settings-outline" label={t('calendar.settings')} onPress={() => setSettingsOpen(true)} />
      </View>
      {view !== 'day' ? (
        <View style={{ flexDirection: 'row', paddingHorizontal: 16 }}>
          {headDays.map((d) => (
            <Text key={dayKey(d)} style={{ flex: 1, textAlign: 'center', fontSize: 12, fontWeight: '600', color: '#6B7280', paddingVertical: 4 }}>
              {weekdayName(d, lang, 'short')}
            </Text>
          ))}
        </View>
      ) : null}
      <ScrollView
        style={{ flex: 1 }}
        contentContainerStyle={{ paddingHorizontal: 16, paddingBottom: 16 }}
        {...({ onClick: (e: { target: unknown; currentTarget: unknown }) => { if (bubble && e.target === e.currentTarget) clearBubble(); } } as object)}
      >
        <View role="grid" aria-label={title}>
        {view === 'month' ? (
          Array.from({ length: days.length / 7 }, (_, w) => (
            // The week holding the open bubble draws above the weeks after it.
            <View key={w} role="row" style={{ flexDirection: 'row', minHeight: 96, zIndex: bubble && days.slice(w * 7, w * 7 + 7).some((d) => dayKey(d) === bubble) ? 30 : 0 }}>
              {days.slice(w * 7, w * 7 + 7).map((d) => cell(d, { dim: d.getMonth() !== selected.getMonth(), slots: 3 }))}
            </View>
          ))
        ) : view === 'week' ? (
          <View style={{ gap: 10 }}>
            <View role="row" style={{ flexDirection: 'row', minHeight: 300, zIndex: bubble ? 30 : 0 }}>{days.map((d) => cell(d, { slots: 4, lines: true }))}</View>
            <View style={{ backgroundColor: '#FFFFFF', borderRadius: 12, padding: 12 }}>
              <Text style={{ fontSize: 15, fontWeight: '700', color: '#1B1F24' }}>{`${longWeekday(selected, lang)} ${fullDate(selected, lang)}`}</Text>
              <DayContentList day={selected} alt={alt} now={now} onItem={(i) => setItem({ item: i, day: selected })} />
            </View>
          </View>
        ) : (
          <View style={{ minHeight: 320, gap: 8 }}>
            <Text style={{ fontSize: 18, fontWeight: '700', color: '#1B1F24' }}>{`${longWeekday(days[0], lang)} ${fullDate(days[0], lang)}`}</Text>
            <View role="row" style={{ flexDirection: 'row', minHeight: 280 }}>{cell(days[0], { slots: 4, lines: true })}</View>
            <Pressable onPress={() => setDaySheet(days[0])} accessibilityRole="button" aria-label={t('calendar.add')} title={t('calendar.add')} style={{ alignSelf: 'center', backgroundColor: accent, borderRadius: 20, paddingVertical: 8, paddingHorizontal: 18 }}>
              <Text style={{ color: '#FFFFFF', fontSize: 15, fontWeight: '600' }}>{t('calendar.add')}</Text>
            </Pressable>
          </View>
        )}
        </View>
      </ScrollView>
      {daySheet ? (
        <DaySheet
          day={daySheet}
          alt={alt}
          now={now}
          onClose={() => setDaySheet(null)}
          onItem={(i) => setItem({ item: i, day: daySheet })}
          onAdd={(kind) => {
            const d = daySheet;
            setDaySheet(null);
            setAdding({ kind, day: d });
          }}
        />
      ) : null}
      {item ? <ItemSheet item={item.item} day={item.day} alt={alt} onClose={() => setItem(null)} /> : null}
      {adding?.kind === 'recurringList' ? <NewListSheet recurring onClose={() => setAdding(null)} /> : null}
      {adding && adding.kind !== 'recurringList' ? (
        <NewReminderSheet
          kind="task"
          recurring={adding.kind === 'recurring'}
          day={dayKey(adding.day)}
          subtitle={`${weekdayName(adding.day, lang)} ${fullDate(adding.day, lang)}${alt ? ' · ' + altDate(adding.day, alt) : ''}`}
          onClose={() => setAdding(null)}
        />
      ) : null}
      {settingsOpen ? <CalendarSettingsSheet onClose={() => setSettingsOpen(false)} /> : null}
      {rangeOpen ? (
        <RangeSheet
          days={view === 'month' ? days.filter((d) => d.getMonth() === selected.getMonth()) : days}
          month={view === 'month'}
          alt={alt}
          now={now}
          onClose={() => setRangeOpen(false)}
          onToday={() => {
            setRangeOpen(false);
            setSelected(startOfDay(new Date()));
          }}
          onItem={(i, d) => {
            setRangeOpen(false);
            setItem({ item: i, day: d });
          }}
        />
      ) : null}
      {drop ? <ListDropSheet listId={drop.listId} day={drop.day} onClose={() => setDrop(null)} /> : null}
    </View>
  );
}

function HeadButton({ icon, label, onPress, on }: { icon: 'chevron-back' | 'chevron-forward' | 'settings-outline' | 'list' | 'notifications' | 'information-circle-outline'; label: string; onPress: () => void; on?: boolean }) {
  return (
    <Pressable
      onPress={onPress}
      accessibilityRole="button"
      aria-label={label}
      aria-pressed={on}
      title={label}
      style={{ padding: 6, borderRadius: 8, backgroundColor: on === false ? '#E9ECEF' : '#FFFFFF', opacity: on === false ? 0.6 : 1 }}
    >
      <Icon name={icon} size={20} color="#1B1F24" />
    </Pressable>
  );
}
