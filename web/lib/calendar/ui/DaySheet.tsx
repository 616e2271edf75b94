// A day's sheet: its alternative date, holidays, the items by section, and Add.
import { useState } from 'react';
import { Pressable, Text, View } from 'react-native';
import { Icon } from '../../kit/icons';
import { altDate, dayKey, fullDate, holidaysOn, weekdayName } from '../../dates';
import { Btn, INK, LINE, MUTED } from '../../reminders/ui/parts';
import { SheetFrame } from '../../reminders/ui/SheetFrame';
import { useStore } from '../../store/store';
import { cellItems, dayItems, type CellItem } from '../dayItems';
import { PASSED_GREY } from './DayCell';
import type { AddKind } from './CalendarScreen';

/** What a day holds, by section: used by the day sheet and the panel under the week. */
export function DayContentList({ day, alt, now, onItem }: { day: Date; alt: string; now: Date; onItem: (i: CellItem) => void }) {
  const { state, fullState, t, categoryName } = useStore();
  const items = cellItems(dayItems(state, dayKey(day), now), categoryName);
  const holidays = holidaysOn(day, (fullState.settings as Record<string, unknown>).holidaySets as unknown[], t);
  const sections: { key: string; items: CellItem[] }[] = [
    { key: 'calendar.secLists', items: items.filter((i) => i.kind === 'list') },
    { key: 'calendar.secEvents', items: items.filter((i) => i.kind === 'event') },
    { key: 'calendar.secTasks', items: items.filter((i) => i.kind === 'task' || i.kind === 'rule') },
  ].filter((s) => s.items.length);
  return (
    <View>
      {alt ? <Text style={{ fontSize: 13, color: MUTED }}>{altDate(day, alt)}</Text> : null}
      {holidays.map((h) => (
        <View key={h.name} style={{ flexDirection: 'row', alignItems: 'center', gap: 6, paddingVertical: 4 }}>
          <Icon name="gift" size={16} color="#C2410C" />
          <Text style={{ fontSize: 15, color: '#C2410C' }}>{h.name}</Text>
        </View>
      ))}
      {sections.map((s) => (
        <Section key={s.key} title={t(s.key)}>
          {s.items.map((i) => {
            const label = i.time ? `${i.time} · ${i.label}` : i.label;
            return (
              <Pressable key={`${i.kind}:${i.id}`} onPress={() => onItem(i)} accessibilityRole="button" aria-label={label} title={label} style={{ paddingVertical: 9, borderBottomWidth: 1, borderBottomColor: LINE }}>
                <Text style={{ fontSize: 15, color: i.passed ? PASSED_GREY : INK }}>{label}</Text>
              </Pressable>
            );
          })}
        </Section>
      ))}
      {!sections.length ? <Text style={{ fontSize: 15, color: MUTED, paddingVertical: 12 }}>{t('calendar.nothing')}</Text> : null}
    </View>
  );
}

export function DaySheet({ day, alt, now, onClose, onItem, onAdd }: { day: Date; alt: string; now: Date; onClose: () => void; onItem: (i: CellItem) => void; onAdd: (k: AddKind) => void }) {
  const { t, lang } = useStore();
  const [menu, setMenu] = useState(false);
  const title = `${weekdayName(day, lang)} ${fullDate(day, lang)}`;
  return (
    <SheetFrame title={title} closeLabel={t('calendar.close')} onClose={onClose} footer={<Btn label={t('calendar.add')} kind="primary" onPress={() => setMenu((m) => !m)} />}>
      <DayContentList day={day} alt={alt} now={now} onItem={onItem} />
      {menu ? <AddMenu onAdd={onAdd} /> : null}
    </SheetFrame>
  );
}

/** "Add to this day": a reminder, a recurring reminder or a recurring reminder list. */
export function AddMenu({ onAdd }: { onAdd: (k: AddKind) => void }) {
  const { t } = useStore();
  return (
    <View role="menu" aria-label={t('calendar.addToDay')} style={{ gap: 6, paddingTop: 10 }}>
      <Text style={{ fontSize: 13, color: MUTED }}>{t('calendar.addToDay')}</Text>
      <Btn label={t('calendar.addReminder')} onPress={() => onAdd('reminder')} />
      <Btn label={t('calendar.addRecurring')} onPress={() => onAdd('recurring')} />
      <Btn label={t('calendar.addRecurringList')} onPress={() => onAdd('recurringList')} />
    </View>
  );
}

function Section({ title, children }: { title: string; children: React.ReactNode }) {
  const [open, setOpen] = useState(true);
  return (
    <View style={{ paddingTop: 8 }}>
      <Pressable onPress={() => setOpen((o) => !o)} accessibilityRole="button" aria-expanded={open} aria-label={title} title={title} style={{ flexDirection: 'row', alignItems: 'center', gap: 6 }}>
        <Icon name={open ? 'chevron-down' : 'chevron-forward'} size={14} color={MUTED} />
        <Text style={{ fontSize: 13, fontWeight: '700', color: MUTED }}>{title}</Text>
      </Pressable>
      {open ? children : null}
    </View>
  );
}
