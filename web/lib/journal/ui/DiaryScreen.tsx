// The personal diary: write an entry (with an optional title), read, search,
// edit or trash entries, and see them on a calendar of their days.
import { useEffect, useMemo, useState } from 'react';
import { Pressable, ScrollView, Text, View } from 'react-native';
import { Icon } from '../../kit/icons';
import { addDays, addMonths, dayKey, defaultWeekStart, fullDate, monthStart, weekStart, weekdayName, altDate } from '../../dates';
import { JOURNAL_ORDER_KEY, addMyJournal, journalInput, myJournal, searchMyJournal, updateMyJournal } from '../../organizer/journal';
import { countWords } from '../../organizer/tasks';
import { playDoneDing } from '../../reminders/ui/doneDing';
import { ACCENT, Btn, INK, LINE, MUTED } from '../../reminders/ui/parts';
import { TextInput } from '../../reminders/ui/rn';
import { SheetFrame } from '../../reminders/ui/SheetFrame';
import { newId } from '../../store/ids';
import { useStore } from '../../store/store';
import type { JournalEntry } from '../../store/types';
import { notePref, onRemotePref } from '../../syncedPrefs';
import { trashEvent } from '../../trash';
import { periodText } from '../../calendar/ui/CalendarScreen';

const WORDS_SHOWN_FROM = 900;
const BOX_HEIGHT = 120;
// Entries taller than this fold.
const FOLD_HEIGHT = BOX_HEIGHT * 2 * (2 / 3) * 1.3;

function readOldFirst(): boolean {
  try {
    return localStorage.getItem(JOURNAL_ORDER_KEY) === '1';
  } catch {
    return false;
  }
}

export function stampText(iso: string | undefined, lang: string): string {
  if (!iso) return '';
  const d = new Date(iso);
  if (Number.isNaN(d.getTime())) return '';
  const hm = `${String(d.getHours()).padStart(2, '0')}:${String(d.getMinutes()).padStart(2, '0')}`;
  return `${fullDate(d, lang)} ${hm}`;
}

export function DiaryScreen() {
  const { state, fullState, t, lang, update, store } = useStore();
  const [text, setText] = useState('');
  const [title, setTitle] = useState('');
  const [query, setQuery] = useState('');
  const [oldFirst, setOldFirst] = useState(readOldFirst);
  const [calendar, setCalendar] = useState(false);
  const [editing, setEditing] = useState<string | null>(null);
  useEffect(() => onRemotePref('diaryOldFirst', (v) => setOldFirst(v === '1')), []);

  const entries = useMemo(() => {
    const all = searchMyJournal(myJournal(state), query, lang);
    return oldFirst ? [...all].reverse() : all;
  }, [state, query, oldFirst, lang]);
  const words = countWords(text);

  const add = () => {
    if (!text.trim() && !title.trim()) return;
    const id = newId();
    if (editing) {
      update((s) => updateMyJournal(s, editing, text, title));
      setEditing(null);
    } else {
      playDoneDing(store.getState().settings as Record<string, unknown>);
      update((s) => addMyJournal(s, id, text, title));
    }
    setText('');
    setTitle('');
  };
  const flipOrder = () => {
    const v = !oldFirst;
    setOldFirst(v);
    notePref('diaryOldFirst', v ? '1' : '0');
  };
  const addLabel = editing ? t('diary.update') : t('diary.add');

  return (
    <View style={{ flex: 1, minHeight: '100vh', backgroundColor: '#F5F6F8' }}>
      <View style={{ flexDirection: 'row', alignItems: 'center', paddingHorizontal: 16, paddingTop: 16, paddingBottom: 8, gap: 10 }}>
        <Icon name="book-outline" size={24} color={ACCENT} />
        <Text role="heading" aria-level={1} style={{ flex: 1, fontSize: 22, fontWeight: '700', color: INK }}>
          {t('diary.title')}
        </Text>
        <Pressable
          onPress={() => setCalendar((c) => !c)}
          accessibilityRole="button"
          aria-pressed={calendar}
          aria-label={calendar ? t('diary.list') : t('diary.calendar')}
          title={calendar ? t('diary.list') : t('diary.calendar')}
          style={{ padding: 6, borderRadius: 8, backgroundColor: '#FFFFFF' }}
        >
          <Icon name={calendar ? 'list' : 'calendar'} size={20} color={INK} />
        </Pressable>
      </View>
      {calendar ? (
        <DiaryCalendar entries={myJournal(state)} lang={lang} weekStartSetting={(fullState.settings as Record<string, unknown>).calendarWeekStart} alt={(fullState.settings as Record<string, unknown>).calendarAlt} />
      ) : (
        <ScrollView style={{ flex: 1 }} contentContainerStyle={{ padding: 16, gap: 10 }}>
          <View style={{ backgroundColor: '#FFFFFF', borderRadius: 12, padding: 12, gap: 8 }}>
            <TextInput
              aria-label={t('diary.entryTitle')}
              placeholder={t('diary.entryTitle')}
              title={t('diary.entryTitle')}
              value={title}
              onChangeText={(v: string) => setTitle(v.slice(0, 70))}
              style={{ borderWidth: 1, borderColor: LINE, borderRadius: 10, padding: 10, fontSize: 15, color: INK }}
            />
            <TextInput
              aria-label={t('diary.write')}
              placeholder={t('diary.write')}
              title={t('diary.write')}
              value={text}
              multiline
              onChangeText={(v: string) => setText((p) => journalInput(p, v))}
              onKeyPress={(e: { nativeEvent: { key: string; shiftKey?: boolean }; preventDefault?: () => void }) => {
                if (e.nativeEvent.key === 'Enter' && e.nativeEvent.shiftKey) {
                  e.preventDefault?.();
                  add();
                }
              }}
              style={{ minHeight: BOX_HEIGHT, borderWidth: 1, borderColor: LINE, borderRadius: 10, padding: 10, fontSize: 16, color: INK }}
            />
            {words >= WORDS_SHOWN_FROM ? <Text style={{ fontSize: 12, color: MUTED }}>{t('diary.words', { count: words })}</Text> : null}
            <View style={{ flexDirection: 'row', gap: 8, justifyContent: 'flex-end' }}>
              <Btn
                label={t('diary.cancel')}
                onPress={() => {
                  setText('');
                  setTitle('');
                  setEditing(null);
                }}
              />
              <Btn label={addLabel} kind="primary" disabled={!text.trim() && !title.trim()} onPress={add} />
            </View>
          </View>
          <View style={{ flexDirection: 'row', gap: 8, alignItems: 'center' }}>
            <TextInput
              aria-label={t('diary.search')}
              placeholder={t('diary.search')}
              title={t('diary.search')}
              value={query}
              onChangeText={setQuery}
              style={{ flex: 1, borderWidth: 1, borderColor: LINE, borderRadius: 10, padding: 8, fontSize: 15, color: INK, backgroundColor: '#FFFFFF' }}
            />
            <Pressable onPress={flipOrder} accessibilityRole="switch" aria-checked={oldFirst} aria-label={t('diary.reverse')} title={t('diary.reverse')} style={{ flexDirection: 'row', alignItems: 'center', gap: 6, padding: 6 }}>
              <Icon name="swap-vertical" size={18} color={oldFirst ? ACCENT : MUTED} />
              <Text style={{ fontSize: 14, color: oldFirst ? ACCENT : MUTED }}>{t('diary.reverse')}</Text>
            </Pressable>
          </View>
          {!entries.length ? <Text style={{ fontSize: 15, color: MUTED, textAlign: 'center', padding: 16 }}>{query.trim() ? t('diary.noResults') : t('diary.empty')}</Text> : null}
          {entries.map((e) => (
            <EntryCard
              key={e.id}
              entry={e}
              onEdit={() => {
                setEditing(e.id);
                setText(e.text ?? '');
                setTitle(typeof e.title === 'string' ? e.title : '');
              }}
              onTrash={() => update((s) => trashEvent(s, e.id))}
            />
          ))}
        </ScrollView>
      )}
    </View>
  );
}

function EntryCard({ entry, onEdit, onTrash }: { entry: JournalEntry; onEdit: () => void; onTrash: () => void }) {
  const { t, lang } = useStore();
  const [menu, setMenu] = useState(false);
  const [whole, setWhole] = useState(false);
  const [tall, setTall] = useState(false);
  const created = t('diary.created', { d: stampText(entry.createdAt, lang) });
  const edited = entry.updatedAt && entry.updatedAt !== entry.createdAt ? `  ·  ${t('diary.edited', { d: stampText(entry.updatedAt, lang) })}` : '';
  return (
    <View role="article" aria-label={typeof entry.title === 'string' && entry.title ? entry.title : (entry.text ?? '').slice(0, 40)} style={{ backgroundColor: '#FFFFFF', borderRadius: 12, padding: 12, gap: 4 }}>
      <View style={{ flexDirection: 'row', alignItems: 'center' }}>
        <Text style={{ flex: 1, fontSize: 12, color: MUTED }}>{created + edited}</Text>
        <Pressable onPress={() => setMenu((m) => !m)} accessibilityRole="button" aria-label={t('diary.options')} title={t('diary.options')} style={{ padding: 4 }}>
          <Icon name="ellipsis-horizontal" size={18} color={MUTED} />
        </Pressable>
      </View>
      {menu ? (
        <View style={{ flexDirection: 'row', gap: 8 }}>
          <Btn label={t('diary.editEntry')} onPress={() => { setMenu(false); onEdit(); }} />
          <Btn label={t('diary.trash')} kind="danger" onPress={() => { setMenu(false); onTrash(); }} />
        </View>
      ) : null}
      {typeof entry.title === 'string' && entry.title ? <Text style={{ fontSize: 16, fontWeight: '700', color: INK }}>{entry.title}</Text> : null}
      <View style={{ maxHeight: whole ? undefined : FOLD_HEIGHT, overflow: 'hidden' }}>
        <Text onLayout={(e: { nativeEvent: { layout: { height: number } } }) => setTall(e.nativeEvent.layout.height > FOLD_HEIGHT)} style={{ fontSize: 15, color: INK }}>
          {entry.text}
        </Text>
      </View>
      {tall ? <Btn label={whole ? t('diary.showLess') : t('diary.showAll')} kind="quiet" onPress={() => setWhole((w) => !w)} /> : null}
    </View>
  );
}

function DiaryCalendar({ entries, lang, weekStartSetting, alt }: { entries: JournalEntry[]; lang: string; weekStartSetting: unknown; alt: unknown }) {
  const { t } = useStore();
  const first = [0, 1, 6].includes(weekStartSetting as number) ? (weekStartSetting as number) : defaultWeekStart(lang);
  const altCal = typeof alt === 'string' ? alt : '';
  const [month, setMonth] = useState(() => monthStart(new Date()));
  const [open, setOpen] = useState<Date | null>(null);
  const byDay = useMemo(() => {
    const m = new Map<string, JournalEntry[]>();
    for (const e of entries) {
      const d = e.createdAt ? new Date(e.createdAt) : null;
      if (!d || Number.isNaN(d.getTime())) continue;
      const k = dayKey(d);
      const list = m.get(k);
      if (list) list.push(e);
      else m.set(k, [e]);
    }
    return m;
  }, [entries]);
  const start = weekStart(month, first);
  const next = addMonths(month, 1);
  const days: Date[] = [];
  for (let d = start; d < next || days.length % 7 !== 0; d = addDays(d, 1)) days.push(d);
  const openEntries = open ? [...(byDay.get(dayKey(open)) ?? [])].reverse() : [];
  return (
    <View style={{ flex: 1, padding: 16 }}>
      <View style={{ flexDirection: 'row', alignItems: 'center', justifyContent: 'center', gap: 12, paddingBottom: 8 }}>
        <Pressable onPress={() => setMonth((m) => addMonths(m, -1))} accessibilityRole="button" aria-label={t('diary.prev')} title={t('diary.prev')}>
          <Icon name="chevron-back" size={20} color={INK} />
        </Pressable>
        <Text style={{ fontSize: 17, fontWeight: '700', color: INK }}>{periodText(month, month)}</Text>
        <Pressable onPress={() => setMonth((m) => addMonths(m, 1))} accessibilityRole="button" aria-label={t('diary.next')} title={t('diary.next')}>
          <Icon name="chevron-forward" size={20} color={INK} />
        </Pressable>
      </View>
      <View style={{ flexDirection: 'row' }}>
        {days.slice(0, 7).map((d) => (
          <Text key={dayKey(d)} style={{ flex: 1, textAlign: 'center', fontSize: 12, color: MUTED }}>
            {weekdayName(d, lang, 'short')}
          </Text>
        ))}
      </View>
      {Array.from({ length: days.length / 7 }, (_, w) => (
        <View key={w} style={{ flexDirection: 'row', minHeight: 72 }}>
          {days.slice(w * 7, w * 7 + 7).map((d) => {
            const list = byDay.get(dayKey(d)) ?? [];
            const label = `${weekdayName(d, lang)} ${fullDate(d, lang)}${list.length ? ' · ' + t('diary.entriesOn', { count: list.length }) : ''}`;
            return (
              <Pressable
                key={dayKey(d)}
                onPress={() => list.length && setOpen(d)}
                accessibilityRole="button"
                aria-label={label}
                title={label}
                style={{ flex: 1, borderWidth: 1, borderColor: '#E2E5E9', backgroundColor: '#FFFFFF', padding: 4, opacity: d.getMonth() === month.getMonth() ? 1 : 0.45 }}
              >
                <Text style={{ fontSize: 14, color: INK }}>{d.getDate()}</Text>
                {altCal ? <Text style={{ fontSize: 11, color: MUTED }}>{altDate(d, altCal, true)}</Text> : null}
                {list.length ? (
                  <View style={{ flexDirection: 'row', alignItems: 'center', gap: 2 }}>
                    <Icon name="journal" size={14} color={ACCENT} />
                    {list.length > 1 ? <Text style={{ fontSize: 11, color: MUTED }}>{`+${list.length - 1}`}</Text> : null}
                  </View>
                ) : null}
              </Pressable>
            );
          })}
        </View>
      ))}
      {open ? (
        <SheetFrame title={`${weekdayName(open, lang)} ${fullDate(open, lang)}`} closeLabel={t('diary.close')} onClose={() => setOpen(null)}>
          {openEntries.map((e) => (
            <View key={e.id} style={{ paddingVertical: 8, borderBottomWidth: 1, borderBottomColor: LINE }}>
              <Text style={{ fontSize: 12, color: MUTED }}>{stampText(e.createdAt, lang)}</Text>
              {typeof e.title === 'string' && e.title ? <Text style={{ fontSize: 15, fontWeight: '700', color: INK }}>{e.title}</Text> : null}
              <Text style={{ fontSize: 15, color: INK }}>{e.text}</Text>
            </View>
          ))}
        </SheetFrame>
      ) : null}
    </View>
  );
}
