// The screens of reminders still ahead (/reminders) and of recurring
// reminders and lists (/recurring): one card per task or list.
import { useMemo, useState } from 'react';
import { Pressable, Text, View } from 'react-native';
import { useStore } from '../../store/store';
import { type UpcomingMode, type UpcomingOccurrence, upcoming } from '../upcomingList';
import { Glyph } from './glyphs';
import { NewReminderSheet } from './NewReminderSheet';
import { ACCENT, INK, LINE, MUTED } from './parts';
import { ReminderCard } from './ReminderCard';
import { FlatList } from './rn';
import { useNow } from './useNow';

export type RemindersTab = 'lists' | 'tasks' | 'all';
export const TABS: RemindersTab[] = ['lists', 'tasks', 'all'];

/** Occurrences grouped by task, in the order of each task's first occurrence. */
export function groupByTask(occ: readonly UpcomingOccurrence[], tab: RemindersTab): UpcomingOccurrence[][] {
  const groups = new Map<string, UpcomingOccurrence[]>();
  for (const o of occ) {
    if (tab === 'lists' && !o.isList) continue;
    if (tab === 'tasks' && o.isList) continue;
    let g = groups.get(o.taskId);
    if (!g) groups.set(o.taskId, (g = []));
    g.push(o);
  }
  return [...groups.values()];
}

export function ReminderRulesScreen({ mode }: { mode: UpcomingMode }) {
  const { state, t } = useStore();
  const now = useNow(30_000);
  // Lists come first; with no list reminders at all the tasks are shown instead of an empty tab.
  const [tab, setTab] = useState<RemindersTab>(() => (upcoming(state, mode, 365).some((o) => o.isList) ? 'lists' : 'tasks'));
  const [adding, setAdding] = useState(false);
  // A new minute can only change which occurrences are ahead.
  const minute = Math.floor(now.getTime() / 60_000);
  const occ = useMemo(() => upcoming(state, mode, 365, new Date(minute * 60_000)), [state, mode, minute]);
  const groups = useMemo(() => groupByTask(occ, tab), [occ, tab]);
  const title = mode === 'reminders' ? t('remScreen.title') : t('remScreen.rulesTitle');
  const addLabel = mode === 'reminders' ? t('remScreen.newReminder') : t('remScreen.newRecurringList');
  const showAdd = mode === 'reminders' || occ.length === 0;

  return (
    <View style={{ flex: 1, minHeight: '100vh', backgroundColor: '#F5F6F8' }}>
      <View style={{ flexDirection: 'row', alignItems: 'center', paddingHorizontal: 16, paddingTop: 18, paddingBottom: 10, gap: 10 }}>
        <Glyph name={mode === 'reminders' ? 'notifications' : 'repeat'} size={24} color={ACCENT} />
        <Text role="heading" aria-level={1} style={{ flex: 1, fontSize: 22, fontWeight: '700', color: INK }}>
          {title}
        </Text>
        {showAdd ? (
          <Pressable
            onPress={() => setAdding(true)}
            accessibilityRole="button"
            aria-label={addLabel}
            title={addLabel}
            style={{ flexDirection: 'row', alignItems: 'center', gap: 6, backgroundColor: ACCENT, borderRadius: 20, paddingVertical: 8, paddingHorizontal: 14 }}
          >
            <Glyph name="add" size={18} color="#FFFFFF" />
            <Text style={{ color: '#FFFFFF', fontSize: 15, fontWeight: '600' }}>{addLabel}</Text>
          </Pressable>
        ) : null}
      </View>
      <View role="tablist" style={{ flexDirection: 'row', marginHorizontal: 16, backgroundColor: '#E9ECEF', borderRadius: 10, padding: 3, gap: 3 }}>
        {TABS.map((k) => {
          const label = t(`remScreen.tab.${k}`);
          const on = tab === k;
          return (
            <Pressable
              key={k}
              onPress={() => setTab(k)}
              accessibilityRole="tab"
              aria-selected={on}
              aria-label={label}
              title={label}
              style={{ flex: 1, paddingVertical: 8, borderRadius: 8, alignItems: 'center', backgroundColor: on ? '#FFFFFF' : 'transparent' }}
            >
              <Text style={{ fontSize: 14, fontWeight: on ? '700' : '500', color: on ? INK : MUTED }}>{label}</Text>
            </Pressable>
          );
        })}
      </View>
      {groups.length === 0 ? (
        <View style={{ flex: 1, alignItems: 'center', justifyContent: 'center', padding: 24 }}>
          <Text style={{ fontSize: 16, color: MUTED, textAlign: 'center' }}>{mode === 'reminders' ? t('remScreen.emptyReminders') : t('remScreen.emptyRules')}</Text>
        </View>
      ) : (
        <FlatList
          data={groups}
          keyExtractor={(g: UpcomingOccurrence[]) => g[0].taskId}
          renderItem={({ item }: { item: UpcomingOccurrence[] }) => <ReminderCard occ={item} now={now} />}
          style={{ flex: 1 }}
          contentContainerStyle={{ padding: 16, borderTopWidth: 0, borderColor: LINE }}
        />
      )}
      {adding ? <NewReminderSheet kind={mode === 'reminders' ? 'task' : 'recurringList'} onClose={() => setAdding(false)} /> : null}
    </View>
  );
}
