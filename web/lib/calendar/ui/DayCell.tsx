// One day of the month or week grid: number, alternative date, holiday glyph,
// item groups with counts, "+N" and the information button.
import type { ReactNode } from 'react';
import { Pressable, Text, View } from 'react-native';
import { Icon, type IconName } from '../../kit/icons';
import { dayKey, fullDate, weekdayName } from '../../dates';
import { dropTargetProps } from '../../places/ui/drag';
import { emitListDayDrop } from '../../reminders/recurringLists';
import type { CellItem, CellKind } from '../dayItems';

export const PASSED_GREY = '#9A9A9A';
const GLYPH_INK = '#2F80ED';
const GROUP_ORDER: CellKind[] = ['task', 'list', 'rule'];
const GROUP_ICON: Record<CellKind, IconName> = { task: 'notifications', event: 'notifications', list: 'list', rule: 'repeat' };
const GROUP_KEY: Record<CellKind, string> = { task: 'calendar.group.task', event: 'calendar.group.event', list: 'calendar.group.list', rule: 'calendar.group.rule' };

/** Today's tint: the main colour mixed 30 % into white. */
export function todayTint(hex: string): string {
  const m = /^#?([0-9a-f]{6})$/i.exec(hex);
  if (!m) return '#E3EEFC';
  const n = parseInt(m[1], 16);
  const mix = (c: number) => Math.round(c + (255 - c) * 0.7);
  const [r, g, b] = [mix(n >> 16), mix((n >> 8) & 255), mix(n & 255)];
  return `#${((1 << 24) | (r << 16) | (g << 8) | b).toString(16).slice(1).toUpperCase()}`;
}

export interface DayCellProps {
  date: Date;
  lang: string;
  t: (k: string, p?: Record<string, string | number>) => string;
  items: CellItem[];
  holidays: string[];
  alt: string;
  dim: boolean;
  today: boolean;
  selected: boolean;
  accent: string;
  slots: number;
  onPress: () => void;
  onInfo: () => void;
  onItem: (item: CellItem) => void;
  /** A task dropped on the day. */
  onTaskDrop?: (taskId: string) => void;
  lines?: boolean;
  /** The narrow layout's bubble over the cell, when open. */
  bubble?: ReactNode;
}

export function DayCell(p: DayCellProps) {
  const { t } = p;
  const label = `${weekdayName(p.date, p.lang)} ${fullDate(p.date, p.lang)}`;
  // Events count with the reminders of tasks.
  const groups = GROUP_ORDER.map((k) => ({ k, items: p.items.filter((i) => (k === 'task' ? i.kind === 'task' || i.kind === 'event' : i.kind === k)) })).filter((g) => g.items.length);
  const room = Math.max(0, p.slots - (p.holidays.length ? 1 : 0));
  const shown = groups.slice(0, room);
  const left = groups.slice(room).reduce((n, g) => n + g.items.length, 0);
  const holidayTip = t('calendar.holidayGlyph', { names: p.holidays.join(' · ') });
  return (
    // A plain view: the cell holds buttons of its own, and a button may not hold buttons.
    <View
      {...dropTargetProps('calendar-day:' + dayKey(p.date), ['list', 'task'], (d) => (d.kind === 'task' ? p.onTaskDrop?.(d.id) : void emitListDayDrop(d.id, dayKey(p.date))))}
      {...({
        onClick: p.onPress,
        onKeyDown: (e: { key: string; target: unknown; currentTarget: unknown }) => {
          if ((e.key === 'Enter' || e.key === ' ') && e.target === e.currentTarget) p.onPress();
        },
        tabIndex: 0,
      } as object)}
      role="gridcell"
      aria-label={label}
      aria-selected={p.selected}
      title={label}
      style={{
        flex: 1,
        minHeight: 64,
        padding: 4,
        borderWidth: p.selected ? 2 : 1,
        borderColor: p.selected ? p.accent : '#E2E5E9',
        backgroundColor: p.today ? todayTint(p.accent) : '#FFFFFF',
        opacity: p.dim && !p.bubble ? 0.45 : 1,
        gap: 2,
        zIndex: p.bubble ? 20 : undefined,
      }}
    >
      <View style={{ flexDirection: 'row', alignItems: 'center', gap: 4 }}>
        <Text style={{ fontSize: 14, fontWeight: p.today ? '700' : '500', color: '#1B1F24' }}>{p.date.getDate()}</Text>
        {p.alt ? <Text style={{ fontSize: 11, color: '#6B7280' }}>{p.alt}</Text> : null}
        <View style={{ flex: 1 }} />
        {p.holidays.length ? (
          <View role="img" aria-label={holidayTip} title={holidayTip}>
            <Icon name="gift" size={14} color="#C2410C" />
          </View>
        ) : null}
        <Pressable onPress={p.onInfo} accessibilityRole="button" aria-label={t('calendar.dayInfo', { date: fullDate(p.date, p.lang) })} title={t('calendar.dayInfo', { date: fullDate(p.date, p.lang) })}>
          <Icon name="information-circle-outline" size={14} color="#6B7280" />
        </Pressable>
      </View>
      {p.lines ? (
        <View style={{ gap: 1 }}>
          {p.holidays.map((h) => (
            <Text key={h} numberOfLines={1} style={{ fontSize: 12, color: '#C2410C' }}>
              {h}
            </Text>
          ))}
          {p.items.map((i) => {
            const tip = i.time ? `${i.label} ${i.time}` : i.label;
            return (
              <Pressable key={`${i.kind}:${i.id}`} onPress={() => p.onItem(i)} accessibilityRole="button" aria-label={tip} title={tip}>
                <Text numberOfLines={1} style={{ fontSize: 12, color: i.passed ? PASSED_GREY : '#1B1F24' }}>
                  {i.time ? `${i.time} · ${i.label}` : i.label}
                </Text>
              </Pressable>
            );
          })}
        </View>
      ) : (
        <View style={{ flexDirection: 'row', flexWrap: 'wrap', gap: 4, alignItems: 'center' }}>
          {shown.map(({ k, items }) => {
            const one = items.length === 1 ? items[0] : null;
            const tip = one ? (one.time ? `${one.label} ${one.time}` : one.label) : t('calendar.groupCount', { name: t(GROUP_KEY[k]), count: items.length });
            const grey = items.every((i) => i.passed);
            return (
              <Pressable
                key={k}
                onPress={() => (one ? p.onItem(one) : p.onInfo())}
                accessibilityRole="button"
                aria-label={tip}
                title={tip}
                style={{ flexDirection: 'row', alignItems: 'center', gap: 2 }}
              >
                <Icon name={GROUP_ICON[k]} size={13} color={grey ? PASSED_GREY : GLYPH_INK} />
                <Text style={{ fontSize: 11, color: grey ? PASSED_GREY : '#1B1F24' }}>{items.length}</Text>
              </Pressable>
            );
          })}
          {left ? <Text style={{ fontSize: 11, color: '#6B7280' }}>{t('calendar.more', { count: left })}</Text> : null}
        </View>
      )}
      {p.bubble}
    </View>
  );
}
