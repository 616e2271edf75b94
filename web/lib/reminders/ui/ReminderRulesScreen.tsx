// The screens of reminders still ahead (/reminders) and of recurring
// reminders and lists (/recurring): one card per task or list.
import { useMemo, useState } from 'react';
import { Pressable, ScrollView, Text, View } from 'react-native';
import { ScreenFrame } from '../../kit/frame/ScreenFrame';
import { useStore } from '../../store/store';
import { useWide } from '../../wide/hooks';
import { type UpcomingMode, type UpcomingOccurrence, upcoming } from '../upcomingList';
import { NewListSheet } from '../../organizer/ui/lists/NewListSheet';
import { NewReminderSheet } from './NewReminderSheet';
import { INK, MUTED } from './parts';
import { Occurrences, ReminderCard, useCardName } from './ReminderCard';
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

function ChosenOccurrences({ occ, now }: { occ: UpcomingOccurrence[]; now: Date }) {
  const name = useCardName(occ[0]);
  return (
    <View style={{ backgroundColor: '#FFFFFF', borderRadius: 14, borderWidth: 1, borderColor: '#E5E7EB', padding: 12 }}>
      <Text style={{ fontSize: 16, fontWeight: '700', color: INK, marginBottom: 6 }}>{name}</Text>
      <Occurrences key={occ[0].taskId} occ={occ} name={name} now={now} />
    </View>
  );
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
  const wide = useWide();
  const [chosenId, setChosenId] = useState<string | null>(null);
  const chosen = groups.find((g) => g[0].taskId === chosenId) ?? null;
  const title = mode === 'reminders' ? t('remScreen.title') : t('remScreen.rulesTitle');
  const addLabel = mode === 'reminders' ? t('remScreen.newReminder') : t('remScreen.newRecurringList');
  const showAdd = mode === 'reminders' || occ.length === 0;

  const tabs = (
    <View role="tablist" style={{ flexDirection: 'row', marginHorizontal: 16, marginBottom: 8, backgroundColor: '#E9ECEF', borderRadius: 10, padding: 3, gap: 3 }}>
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
  );

  return (
    <ScreenFrame
      title={title}
      back
      icon={mode === 'reminders' ? 'notifications' : 'repeat'}
      onAdd={showAdd ? () => setAdding(true) : undefined}
      addLabel={showAdd ? addLabel : undefined}
      headerBottom={tabs}
      scrollEnabled={false}
    >
      {groups.length === 0 ? (
        <View style={{ flex: 1, alignItems: 'center', justifyContent: 'center', padding: 24 }}>
          <Text style={{ fontSize: 16, color: MUTED, textAlign: 'center' }}>{mode === 'reminders' ? t('remScreen.emptyReminders') : t('remScreen.emptyRules')}</Text>
        </View>
      ) : wide ? (
        // Wide windows split: the cards beside the occurrences of the chosen one.
        <View style={{ flex: 1, flexDirection: 'row', gap: 16 }}>
          <FlatList
            data={groups}
            keyExtractor={(g: UpcomingOccurrence[]) => g[0].taskId}
            renderItem={({ item }: { item: UpcomingOccurrence[] }) => (
              <ReminderCard occ={item} now={now} selected={item === chosen} onSelect={() => setChosenId(item[0].taskId)} />
            )}
            style={{ flex: 1 }}
          />
          <ScrollView style={{ flex: 1 }}>{chosen ? <ChosenOccurrences occ={chosen} now={now} /> : null}</ScrollView>
        </View>
      ) : (
        <FlatList
          data={groups}
          keyExtractor={(g: UpcomingOccurrence[]) => g[0].taskId}
          renderItem={({ item }: { item: UpcomingOccurrence[] }) => <ReminderCard occ={item} now={now} />}
          style={{ flex: 1 }}
        />
      )}
      {adding && mode === 'reminders' ? <NewReminderSheet kind="task" onClose={() => setAdding(false)} /> : null}
      {adding && mode === 'rules' ? <NewListSheet recurring onClose={() => setAdding(false)} /> : null}
    </ScreenFrame>
  );
}
