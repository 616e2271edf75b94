// One task or list on the reminders screens: its next occurrence with quick
// answers, and, pressed, its occurrences of the next two months.
import { useState } from 'react';
import { Pressable, Text, View } from 'react-native';
import { showAlert } from '../../alerts/queue';
import { byId } from '../../organizer/common';
import { taskTitle } from '../../organizer/tasks';
import { useStore } from '../../store/store';
import { deleteOccurrence, doneOccurrence } from '../answers';
import { type Repetition, rulesText, progressText } from '../repeat';
import { parseDue } from '../stamps';
import { occurrenceText, weekdayShort, dayMonth } from '../occurrenceText';
import type { UpcomingOccurrence } from '../upcomingList';
import { openTaskWhen } from '../taskEditors';
import { Glyph, type GlyphName } from './glyphs';
import { ListRepeatPanel } from './ListRepeatPanel';
import { ACCENT, INK, LINE, MUTED } from './parts';
import { ArchiveChoice } from './ArchiveChoice';

export const NEAR_MONTHS = 2;

export function kindKey(o: Pick<UpcomingOccurrence, 'isList' | 'isRule'>): string {
  if (o.isList) return o.isRule ? 'remScreen.kind.recurringList' : 'remScreen.kind.list';
  return o.isRule ? 'remScreen.kind.recurring' : 'remScreen.kind.task';
}

/** The first occurrence and those within two months from now. */
export function nearOccurrences(occ: readonly UpcomingOccurrence[], now: Date): UpcomingOccurrence[] {
  const edge = new Date(now.getFullYear(), now.getMonth() + NEAR_MONTHS, now.getDate(), now.getHours(), now.getMinutes());
  return occ.filter((o, i) => i === 0 || (parseDue(o.at)?.getTime() ?? Infinity) <= edge.getTime());
}

function IconBtn({ label, icon, onPress, color = INK }: { label: string; icon: GlyphName; onPress: () => void; color?: string }) {
  return (
    <Pressable onPress={onPress} accessibilityRole="button" aria-label={label} title={label} style={{ width: 36, height: 36, borderRadius: 18, backgroundColor: '#F1F3F5', alignItems: 'center', justifyContent: 'center' }}>
      <Glyph name={icon} size={18} color={color} />
    </Pressable>
  );
}

/** The occurrences of one card: the first and those of the next two months until "Show all". */
export function Occurrences({ occ, name, now }: { occ: UpcomingOccurrence[]; name: string; now: Date }) {
  const { t, lang } = useStore();
  const [all, setAll] = useState(false);
  const first = occ[0];
  const rows = all ? occ : nearOccurrences(occ, now);
  return (
    <View>
      {first.isList && first.listId && first.isRule ? <ListRepeatPanel listId={first.listId} startOpen /> : null}
      <View role="list" aria-label={t('remScreen.occurrences')}>
        {rows.map((o) => {
          const d = parseDue(o.at)!;
          return (
            <View key={o.key} role="listitem" style={{ flexDirection: 'row', alignItems: 'center', gap: 10, paddingVertical: 6 }}>
              <Glyph name={o.isRule ? 'repeat' : 'notifications'} size={16} color={MUTED} />
              <View style={{ width: 34, borderRadius: 6, borderWidth: 1, borderColor: LINE, alignItems: 'center', overflow: 'hidden' }}>
                <View style={{ height: 6, alignSelf: 'stretch', backgroundColor: '#D14343' }} />
                <Text style={{ fontSize: 14, fontWeight: '700', color: INK }}>{d.getDate()}</Text>
              </View>
              <Text style={{ fontSize: 14, color: INK, minWidth: 56 }}>{weekdayShort(d.getDay(), lang)}</Text>
              <Text style={{ fontSize: 14, color: INK }}>{dayMonth(d, now)}</Text>
              <Text style={{ fontSize: 14, color: INK }}>{o.at.slice(11, 16)}</Text>
              <Text numberOfLines={1} style={{ flex: 1, fontSize: 14, color: MUTED }}>
                {name}
              </Text>
            </View>
          );
        })}
      </View>
      {!all && rows.length < occ.length ? (
        <Pressable onPress={() => setAll(true)} accessibilityRole="button" aria-label={t('remScreen.showAll')} title={t('remScreen.showAll')} style={{ paddingVertical: 8 }}>
          <Text style={{ color: ACCENT, fontSize: 14, fontWeight: '600' }}>{t('remScreen.showAll')}</Text>
        </Pressable>
      ) : null}
    </View>
  );
}

/** The name a card shows: the list's display name for a list's reminder, else the task's title. */
export function useCardName(first: UpcomingOccurrence): string {
  const { state, categoryName } = useStore();
  const task = byId(state.tasks, first.taskId);
  const list = first.listId ? byId(state.categories, first.listId) : undefined;
  return list ? categoryName(list) : task ? taskTitle(task) : '';
}

export function ReminderCard({ occ, now, onSelect, selected }: { occ: UpcomingOccurrence[]; now: Date; onSelect?: () => void; selected?: boolean }) {
  const { state, t, lang, update, notify } = useStore();
  const [open, setOpen] = useState(false);
  const [archiving, setArchiving] = useState(false);
  const first = occ[0];
  const name = useCardName(first);
  const task = byId(state.tasks, first.taskId);
  if (!task) return null;
  const kind = t(kindKey(first));
  const rep = task.repeat as unknown as Repetition | undefined;

  const info = () => {
    const lines = [kind];
    if (rep) lines.push(rulesText(rep.rules, t as never, lang), progressText(rep, t as never));
    lines.push(occurrenceText(first.at, lang, now));
    showAlert(name, lines.filter(Boolean).join('\n'), [{ text: t('remind.gotIt') }]);
  };

  return (
    <View style={{ backgroundColor: '#FFFFFF', borderRadius: 14, borderWidth: selected ? 2 : 1, borderColor: selected ? ACCENT : LINE, marginBottom: 10, overflow: 'hidden' }}>
      <View style={{ flexDirection: 'row', alignItems: 'center', padding: 12, gap: 10 }}>
        <Pressable
          onPress={() => (onSelect ? onSelect() : setOpen((o) => !o))}
          accessibilityRole="button"
          aria-expanded={onSelect ? !!selected : open}
          aria-label={name}
          title={name}
          style={{ flex: 1, flexDirection: 'row', alignItems: 'center', gap: 10 }}
        >
          <View style={{ width: 36, height: 36, borderRadius: 10, backgroundColor: '#E8F0FD', alignItems: 'center', justifyContent: 'center' }}>
            <Glyph name={first.isRule ? 'repeat' : 'notifications'} size={20} color={ACCENT} />
          </View>
          <View style={{ flex: 1 }}>
            <Text numberOfLines={2} style={{ fontSize: 16, fontWeight: '600', color: INK }}>
              {name}
            </Text>
            <Text style={{ fontSize: 12, color: MUTED }}>{kind}</Text>
            <Text style={{ fontSize: 14, color: ACCENT, marginTop: 2 }}>{occurrenceText(first.at, lang, now)}</Text>
          </View>
        </Pressable>
        <IconBtn
          label={t('remScreen.markDone')}
          icon="checkmark"
          color="#27AE60"
          onPress={() => {
            if (update((s) => doneOccurrence(s, task.id, first.at))) notify(t('remScreen.markedDone'), 'checkmark');
          }}
        />
        <IconBtn
          label={t('remScreen.delete')}
          icon="trash-outline"
          onPress={() =>
            showAlert(t('remScreen.deleteConfirm'), t('remScreen.deleteBody'), [
              { text: t('remind.cancel'), style: 'cancel' },
              {
                text: t('remScreen.deleteYes'),
                style: 'destructive',
                onPress: () => {
                  if (update((s) => deleteOccurrence(s, task.id, first.at))) notify(t('remScreen.deleted'), 'trash-outline');
                },
              },
            ])
          }
        />
        <IconBtn label={t('remScreen.info')} icon="information-circle-outline" onPress={info} />
        <IconBtn label={t('remScreen.options')} icon="ellipsis-horizontal" onPress={() => setArchiving(true)} />
      </View>
      {open && !onSelect ? (
        <View style={{ borderTopWidth: 1, borderTopColor: LINE, paddingHorizontal: 12, paddingVertical: 6 }}>
          <Occurrences occ={occ} name={name} now={now} />
        </View>
      ) : null}
      {archiving ? (
        <ArchiveChoice
          occ={first}
          name={name}
          onEdit={() => {
            setArchiving(false);
            openTaskWhen(task.id, { delayMs: 400 });
          }}
          onClose={() => setArchiving(false)}
        />
      ) : null}
    </View>
  );
}
