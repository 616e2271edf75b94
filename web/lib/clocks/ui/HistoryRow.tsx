// One past run: its name, the date and start time, its duration, and delete (to the trash).
import { Pressable, Text, View } from 'react-native';
import { hoverTip } from '../../kit/hoverTip';
import { useStore } from '../../store/store';
import { fmtLeft, fmtSw } from '../model';
import type { ClockRun } from '../model';
import { trashClockItem } from '../trash';
import { Icon } from '../../kit/icons';
import { hhmm, runDate } from './format';

export function runTitle(run: ClockRun, t: (k: string) => string, lang: string): string {
  if (run.kind === 'countdown') return run.name || fmtLeft(run.ms);
  return `${t('clock.stopwatch')} ${runDate(run.startAt, lang)}`;
}

export function HistoryRow({ run, liveMs }: { run: ClockRun; liveMs?: number }) {
  const { t, lang, update, notify } = useStore();
  const name = run.kind === 'countdown' ? run.name || t('clock.countdown') : t('clock.stopwatch');
  const duration = run.kind === 'countdown' ? fmtLeft(run.ms) : fmtSw(liveMs ?? run.ms);
  const del = t('clock.delete');
  return (
    <View role="listitem" style={{ flexDirection: 'row', alignItems: 'center', gap: 12, paddingVertical: 10, paddingHorizontal: 16, borderBottomWidth: 1, borderBottomColor: '#EEF0F4' }}>
      <View style={{ flex: 1, gap: 2 }}>
        <Text numberOfLines={1} style={{ fontSize: 15, fontWeight: '600', color: '#1C2233' }}>{name}</Text>
        <Text style={{ fontSize: 13, color: '#6B7280' }}>{`${runDate(run.startAt, lang)} \u00B7 ${t('clock.started', { time: hhmm(run.startAt) })}`}</Text>
      </View>
      <Text style={{ fontSize: 15, color: '#1C2233', fontVariant: ['tabular-nums'], direction: 'ltr' } as never}>{duration}</Text>
      <Pressable
        onPress={() => {
          if (trashClockItem(update, 'run', run.id, runTitle(run, t, lang))) notify(t('clock.movedToTrash'));
        }}
        accessibilityRole="button"
        aria-label={del}
        {...hoverTip(del)}
        style={({ hovered }: { hovered?: boolean }) => ({ width: 36, height: 36, borderRadius: 18, alignItems: 'center', justifyContent: 'center', backgroundColor: hovered ? '#FCE4E4' : 'transparent' })}
      >
        <Icon name="trash-outline" size={20} color="#B42318" />
      </Pressable>
    </View>
  );
}

export function SectionTitle({ text }: { text: string }) {
  return <Text role="heading" aria-level={2} style={{ fontSize: 17, fontWeight: '700', color: '#1C2233', paddingHorizontal: 16, paddingTop: 20, paddingBottom: 6 }}>{text}</Text>;
}
