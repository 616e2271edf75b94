// The narrow layout's small bubble over a day: its items, one press each, and adding to the day.
import { useState } from 'react';
import { Pressable, Text, View } from 'react-native';
import { fullDate } from '../../dates';
import { useStore } from '../../store/store';
import type { CellItem } from '../dayItems';
import type { AddKind } from './CalendarScreen';
import { AddMenu } from './DaySheet';

export const BUBBLE_W = 220;

/** Which edge of the cell the bubble keeps to: the one nearer the middle of the grid, so it stays on screen. */
export function bubbleSide(column: number, rtl: boolean): 'left' | 'right' {
  const visual = rtl ? 6 - column : column;
  return visual < 4 ? 'left' : 'right';
}

export function DayBubble({ day, items, holidays, side, onItem, onAdd }: { day: Date; items: CellItem[]; holidays: string[]; side: 'left' | 'right'; onItem: (i: CellItem) => void; onAdd: (k: AddKind) => void }) {
  const { t, lang } = useStore();
  const [adding, setAdding] = useState(false);
  const label = t('dayBubble.label', { date: fullDate(day, lang) });
  return (
    <View
      role="group"
      aria-label={label}
      // Presses inside stay in the bubble: the cell under it would take them as a press on the day.
      {...({ onClick: (e: { stopPropagation(): void }) => e.stopPropagation() } as object)}
      style={{ position: 'absolute', top: '100%', [side]: 0, width: BUBBLE_W, zIndex: 20, backgroundColor: '#FFFFFF', borderRadius: 12, padding: 10, gap: 6, borderWidth: 1, borderColor: '#D5D9DF', shadowColor: '#000000', shadowOpacity: 0.18, shadowRadius: 8 }}
    >
      {holidays.map((h) => (
        <Text key={h} style={{ fontSize: 13, color: '#C2410C' }}>{h}</Text>
      ))}
      {items.length ? (
        items.map((i) => {
          const tip = i.time ? `${i.label} ${i.time}` : i.label;
          return (
            <Pressable key={`${i.kind}:${i.id}`} onPress={() => onItem(i)} accessibilityRole="button" aria-label={tip} title={tip}>
              <Text numberOfLines={2} style={{ fontSize: 14, color: i.passed ? '#9A9A9A' : '#1B1F24' }}>{i.time ? `${i.time} · ${i.label}` : i.label}</Text>
            </Pressable>
          );
        })
      ) : holidays.length ? null : (
        <Text style={{ fontSize: 13, color: '#6B7280' }}>{t('calendar.nothing')}</Text>
      )}
      <Pressable onPress={() => setAdding((a) => !a)} accessibilityRole="button" aria-label={t('dayBubble.add')} title={t('dayBubble.add')} style={{ alignSelf: 'flex-start', paddingVertical: 4 }}>
        <Text style={{ fontSize: 14, fontWeight: '700', color: '#2F80ED' }}>{t('dayBubble.add')}</Text>
      </Pressable>
      {adding ? <AddMenu onAdd={onAdd} /> : null}
    </View>
  );
}
