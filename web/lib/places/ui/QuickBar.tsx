// The quick bar: fixed places one press away.
import { Pressable, ScrollView, Text, View } from 'react-native';
import { showAlert } from '../../alerts/queue';
import { FILES_ENABLED } from '../../bridge';
import { hoverTip } from '../../kit/hoverTip';
import { recurringCount } from '../../reminders/upcomingList';
import { useStore, type StoreValue } from '../../store/store';
import { useMenuSelected } from '../../wide/menu';
import { nav } from '../../wide/nav';
import { shadeOf } from '../../theme/palette';
import { Glyph, hex } from './bits';
import { micAvailable } from '../../speech/dictation';
import { openVoiceMemo } from '../../speech/memoRequests';
import { useDayNow } from '../../dates/useDayNow';
import { englishMonthShort } from '../../i18n/format';

export const BAR_CELL = 50;
export const CALENDAR_CELL = 68;
export const JOURNAL_HREF = '/diary';
export const INSTANT_FIELD_HREF = '/instantfield';
export const INSTANT_FIELD_TITLE = 'Instant Folder';

export type BarCell = 'toIdentify' | 'instant' | 'files' | 'folder' | 'calendar' | 'reminders' | 'recurring' | 'record' | 'clock' | 'journal' | 'scanner' | 'mail' | 'cashflow';

/** The cells in bar order; the inbox cell only when the inbox exists. */
export function barMainCells(hasInbox: boolean): BarCell[] {
  const all: BarCell[] = ['toIdentify', 'instant', 'files', 'folder', 'calendar', 'reminders', 'recurring', 'record', 'clock', 'journal', 'scanner', 'mail', 'cashflow'];
  return hasInbox ? all : all.filter((c) => c !== 'instant');
}

interface CellSpec {
  label: string;
  glyph: string;
  href?: string;
  soon?: string;
  /** Cells that stay where they are: a long press says so. */
  fixed?: boolean;
}

function cellSpec(st: StoreValue, c: BarCell): CellSpec {
  const inbox = st.state.categories.find((l) => l.isInbox);
  switch (c) {
    case 'toIdentify': return { label: st.t('x17files.toIdTitle'), glyph: 'files', href: '/toidentify' };
    case 'instant': return { label: inbox ? st.categoryName(inbox) : '', glyph: 'instant', href: '/category/' + inbox?.id, fixed: true };
    case 'files': return { label: st.t('x134a.files'), glyph: 'files', href: '/instantfiles' };
    case 'folder': return { label: INSTANT_FIELD_TITLE, glyph: 'folderInstant', href: INSTANT_FIELD_HREF };
    case 'calendar': return { label: st.t('calendar.title'), glyph: 'calendar', href: '/calendar', fixed: true };
    case 'reminders': return { label: st.t('places.reminders'), glyph: 'bell', href: '/reminders', fixed: true };
    case 'recurring': return { label: st.t('remScreen.reminderTasks', { count: recurringCount(st.state) }), glyph: 'repeat', href: '/recurring', fixed: true };
    case 'record': return { label: st.t('x150b.record'), glyph: 'record', soon: st.t('x150b.phoneOnly') };
    case 'clock': return { label: st.t('x151d.title'), glyph: 'clock', href: '/clock' };
    case 'journal': return { label: st.t('x115c.title'), glyph: 'journal', href: JOURNAL_HREF, fixed: true };
    // On this host the scanner screen lists the scans made on a phone; its scan button explains the rest.
    case 'scanner': return FILES_ENABLED ? { label: st.t('places.scanner'), glyph: 'scanner', href: '/scanner' } : { label: st.t('places.scanner'), glyph: 'scanner', soon: st.t('x134a.scannerSoon') };
    case 'mail': return { label: st.t('places.mail'), glyph: 'mail', soon: st.t('x134a.mailSoon') };
    case 'cashflow': return { label: st.t('places.cashflow'), glyph: 'cash', soon: st.t('x134a.cashflowSoon') };
  }
}

// The month's English abbreviation, turned a quarter turn, beside today's day number.
// The turned text is laid out in a box as wide as the cell is high, so a long
// name ("ديسمبر") stays on one line; the negative margins give back the width
// that the turn frees.
const MONTH_BOX = 46;
const MONTH_LINE = 14;

function CalendarFace({ color }: { color: string }) {
  const now = useDayNow(false);
  const month = englishMonthShort(now);
  return (
    <>
      <View style={{ width: MONTH_BOX, marginHorizontal: -(MONTH_BOX - MONTH_LINE) / 2, transform: [{ rotate: '-90deg' }] }}>
        <Text numberOfLines={1} style={{ color, fontSize: 11, lineHeight: MONTH_LINE, fontWeight: '700', textAlign: 'center' }}>{month}</Text>
      </View>
      <Text style={{ color, fontSize: 17, fontWeight: '800', marginStart: 4 }}>{now.getDate()}</Text>
    </>
  );
}

function Cell({ cell }: { cell: BarCell }) {
  const st = useStore();
  const spec = cellSpec(st, cell);
  const selected = useMenuSelected(spec.href ?? '\u0000');
  const w = cell === 'calendar' ? CALENDAR_CELL : BAR_CELL;
  const press = () => {
    if (cell === 'record' && micAvailable()) return openVoiceMemo();
    if (spec.href) return nav.push(spec.href);
    showAlert(spec.label, spec.soon ?? '', [{ text: st.t('menu.ok') }]);
  };
  return (
    <Pressable
      accessibilityRole="button"
      aria-label={spec.label}
      title={spec.label}
      {...hoverTip(spec.label)}
      onPress={press}
      onLongPress={spec.fixed ? () => showAlert(spec.label, st.t('remScreen.cannotMove'), [{ text: st.t('menu.ok') }]) : undefined}
      style={{ width: w, height: 50, borderRadius: 12, alignItems: 'center', justifyContent: 'center', flexDirection: 'row', backgroundColor: selected ? '#F5C518' : hex(st.appColor) }}
    >
      {cell === 'calendar' ? <CalendarFace color={shadeOf(st.appColor).text} /> : (
        <Glyph of={spec.glyph} size={22} color={shadeOf(st.appColor).text} />
      )}
    </Pressable>
  );
}

export function QuickBar() {
  const st = useStore();
  const cells = barMainCells(st.state.categories.some((l) => l.isInbox));
  return (
    <ScrollView horizontal style={{ flexGrow: 0 }} contentContainerStyle={{ gap: 5, paddingVertical: 4 }}>
      <View role="toolbar" aria-label={st.t('places.quickBar')} style={{ flexDirection: 'row', gap: 5 }}>
        {cells.map((c) => <Cell key={c} cell={c} />)}
      </View>
    </ScrollView>
  );
}
