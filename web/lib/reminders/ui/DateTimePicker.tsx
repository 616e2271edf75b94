// A month grid and two-digit hour and minute fields. Days before today and
// after the bound cannot be chosen; choosing a day keeps the typed time.
import { useEffect, useMemo, useState } from 'react';
import { Pressable, Text, View } from 'react-native';
import { TextInput } from './rn';
import { altDate } from '../../dates/altCalendar';
import { fullDate, intlLang, monthTitle, weekdayName } from '../../dates/format';
import { ACCENT, INK, LINE, MUTED } from './parts';

const pad2 = (n: number) => (n < 10 ? '0' : '') + n;
const dayNo = (d: Date) => d.getFullYear() * 10000 + d.getMonth() * 100 + d.getDate();

// Latin digits, as the text tables write numbers.
const locale = (lang: string) => `${intlLang(lang)}-u-nu-latn`;

/** A day's whole date with the month's name; the day, month and year in digits when formatting fails. */
export function fullDateLabel(d: Date, lang: string): string {
  try {
    return new Intl.DateTimeFormat(locale(lang), { day: 'numeric', month: 'long', year: 'numeric' }).format(d);
  } catch {
    return fullDate(d);
  }
}

/** The grid's weekday heads from the given first day; weekday numbers (Sunday 1) when formatting fails. */
export function weekdayInitials(first: number, lang: string): string[] {
  const out: string[] = [];
  for (let i = 0; i < 7; i++) out.push(weekdayName(new Date(2023, 0, 1 + ((first + i) % 7), 12), lang, 'narrow'));
  return out;
}

/** Up to 6 weeks of day cells for a month, starting on the given weekday; null pads. */
export function monthCells(y: number, m: number, first: number): (Date | null)[] {
  const lead = (new Date(y, m, 1, 12).getDay() - first + 7) % 7;
  const days = new Date(y, m + 1, 0, 12).getDate();
  const cells: (Date | null)[] = Array.from({ length: lead }, () => null);
  for (let d = 1; d <= days; d++) cells.push(new Date(y, m, d, 12));
  while (cells.length % 7) cells.push(null);
  return cells;
}

/** Digits only, at most two, at most the given maximum. */
export function cleanField(text: string, max: number): string {
  const digits = text.replace(/\D/g, '').slice(0, 2);
  if (!digits) return '';
  return Number(digits) > max ? String(max) : digits;
}

export interface DateTimePickerProps {
  value: Date;
  onChange: (d: Date) => void;
  lang: string;
  /** 0 Sunday … 6 Saturday. */
  weekStart: number;
  now: Date;
  /** The last day that can be chosen. */
  until?: Date;
  altCalendar?: string | null;
  t: (k: string) => string;
  compact?: boolean;
}

export function DateTimePicker({ value, onChange, lang, weekStart, now, until, altCalendar, t, compact }: DateTimePickerProps) {
  const [shown, setShown] = useState({ y: value.getFullYear(), m: value.getMonth() });
  const [hh, setHh] = useState(pad2(value.getHours()));
  const [mm, setMm] = useState(pad2(value.getMinutes()));
  useEffect(() => {
    setHh(pad2(value.getHours()));
    setMm(pad2(value.getMinutes()));
  }, [value]);
  const cells = useMemo(() => monthCells(shown.y, shown.m, weekStart), [shown, weekStart]);
  const heads = useMemo(() => weekdayInitials(weekStart, lang), [weekStart, lang]);
  const today = dayNo(now);
  const last = until ? dayNo(until) : Infinity;
  const atFirst = shown.y * 12 + shown.m <= now.getFullYear() * 12 + now.getMonth();
  const atLast = !!until && shown.y * 12 + shown.m >= until.getFullYear() * 12 + until.getMonth();
  const move = (n: number) => setShown(({ y, m }) => ({ y: y + Math.floor((m + n) / 12), m: (((m + n) % 12) + 12) % 12 }));

  const setTime = (h: string, mi: string) => {
    const d = new Date(value.getFullYear(), value.getMonth(), value.getDate(), Number(h || 0), Number(mi || 0), 0, 0);
    if (d.getTime() !== value.getTime()) onChange(d);
  };
  const pick = (d: Date) => onChange(new Date(d.getFullYear(), d.getMonth(), d.getDate(), Number(hh || 0), Number(mm || 0), 0, 0));
  const cell = compact ? 34 : 40;
  const rtl = lang === 'he' || lang === 'ar';

  return (
    <View style={{ paddingVertical: 6 }}>
      <View style={{ flexDirection: 'row', alignItems: 'center', justifyContent: 'space-between', marginBottom: 6 }}>
        {/* The arrows point the way of reading. */}
        <NavBtn label={t('remind.prevMonth')} glyph={rtl ? '›' : '‹'} disabled={atFirst} onPress={() => move(-1)} />
        <Text style={{ fontSize: 15, fontWeight: '700', color: INK }}>{monthTitle(new Date(shown.y, shown.m, 1, 12), locale(lang))}</Text>
        <NavBtn label={t('remind.nextMonth')} glyph={rtl ? '‹' : '›'} disabled={atLast} onPress={() => move(1)} />
      </View>
      <View style={{ flexDirection: 'row' }}>
        {heads.map((h, i) => (
          <Text key={i} style={{ width: `${100 / 7}%`, textAlign: 'center', fontSize: 12, color: MUTED, paddingVertical: 2 }}>
            {h}
          </Text>
        ))}
      </View>
      <View style={{ flexDirection: 'row', flexWrap: 'wrap' }}>
        {cells.map((d, i) => {
          if (!d) return <View key={i} style={{ width: `${100 / 7}%`, height: cell }} />;
          const n = dayNo(d);
          const off = n < today || n > last;
          const chosen = n === dayNo(value);
          const alt = altCalendar ? altDate(d, altCalendar, true) : '';
          const label = fullDateLabel(d, lang);
          return (
            <View key={i} style={{ width: `${100 / 7}%`, height: cell, alignItems: 'center', justifyContent: 'center' }}>
              <Pressable
                onPress={off ? undefined : () => pick(d)}
                disabled={off}
                accessibilityRole="button"
                aria-label={label}
                aria-selected={chosen}
                aria-disabled={off || undefined}
                title={label}
                style={{
                  width: cell - 4,
                  height: cell - 4,
                  borderRadius: (cell - 4) / 2,
                  alignItems: 'center',
                  justifyContent: 'center',
                  backgroundColor: chosen ? ACCENT : n === today ? '#E8F0FD' : 'transparent',
                  opacity: off ? 0.35 : 1,
                }}
              >
                <Text style={{ fontSize: 14, color: chosen ? '#FFFFFF' : INK, fontWeight: n === today || chosen ? '700' : '400' }}>{d.getDate()}</Text>
                {alt ? <Text style={{ fontSize: 9, color: chosen ? '#FFFFFF' : MUTED }}>{alt}</Text> : null}
              </Pressable>
            </View>
          );
        })}
      </View>
      <View style={{ flexDirection: 'row', justifyContent: 'center', alignItems: 'center', gap: 6, marginTop: 8, direction: 'ltr' }}>
        <TimeField label={t('remind.hour')} value={hh} max={23} onText={setHh} onDone={(v) => setTime(v, mm)} />
        <Text style={{ fontSize: 22, fontWeight: '700', color: INK }}>:</Text>
        <TimeField label={t('remind.minute')} value={mm} max={59} onText={setMm} onDone={(v) => setTime(hh, v)} />
      </View>
    </View>
  );
}

function NavBtn({ label, glyph, disabled, onPress }: { label: string; glyph: string; disabled: boolean; onPress: () => void }) {
  return (
    <Pressable
      onPress={disabled ? undefined : onPress}
      disabled={disabled}
      accessibilityRole="button"
      aria-label={label}
      aria-disabled={disabled || undefined}
      title={label}
      style={{ width: 34, height: 34, borderRadius: 17, alignItems: 'center', justifyContent: 'center', backgroundColor: '#F1F3F5', opacity: disabled ? 0.35 : 1 }}
    >
      <Text style={{ fontSize: 20, color: INK }}>{glyph}</Text>
    </Pressable>
  );
}

function TimeField({ label, value, max, onText, onDone }: { label: string; value: string; max: number; onText: (v: string) => void; onDone: (v: string) => void }) {
  return (
    <TextInput
      aria-label={label}
      title={label}
      value={value}
      inputMode="numeric"
      maxLength={2}
      selectTextOnFocus
      onChangeText={(s) => {
        const v = cleanField(s, max);
        onText(v);
        if (v.length === 2) onDone(v);
      }}
      onBlur={() => {
        const v = pad2(Number(value || 0));
        onText(v);
        onDone(v);
      }}
      style={{ width: 56, height: 44, borderWidth: 1, borderColor: LINE, borderRadius: 10, textAlign: 'center', fontSize: 22, color: INK, backgroundColor: '#F8F9FA' }}
    />
  );
}
