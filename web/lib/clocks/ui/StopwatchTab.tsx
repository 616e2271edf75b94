// The stopwatch tab: the face, Start/Resume/Pause, Lap, Reset, the laps and the stopwatch history.
import { useMemo } from 'react';
import { Text, View } from 'react-native';
import { useDing } from '../../sounds';
import { useStore } from '../../store/store';
import type { ClockRun } from '../model';
import * as C from '../store';
import { AnalogDial, DigitalFace } from './ClockFace';
import { ClockButton } from './ClockButton';
import { HistoryRow, SectionTitle } from './HistoryRow';
import { FlatList } from './rn';
import { useNow } from './useNow';

export const SW_REFRESH_ANALOG_MS = 200;
export const SW_REFRESH_DIGITAL_MS = 47;
const FACE = 260;

export interface LapRow {
  n: number;
  lap: number;
  total: number;
}
/** Laps newest first, each with its own length and the total at that lap. */
export function lapRows(laps: readonly number[]): LapRow[] {
  return laps.map((total, i) => ({ n: i + 1, lap: total - (i ? laps[i - 1] : 0), total })).reverse();
}

type Item = { kind: 'lap'; lap: LapRow } | { kind: 'history' } | { kind: 'run'; run: ClockRun };

export function StopwatchTab({ analog }: { analog: boolean }) {
  const { t } = useStore();
  const ding = useDing();
  const { stopwatch: sw, history } = C.useClock();
  const running = sw.startAt !== null;
  const now = useNow(analog ? SW_REFRESH_ANALOG_MS : SW_REFRESH_DIGITAL_MS, running);
  const elapsed = C.swElapsed(sw, now);
  const key = (analog ? 'a:' : 'd:') + 'sw';
  const design = C.designOf(key);
  const text = C.fmtSw(elapsed);

  const items = useMemo<Item[]>(() => {
    const runs = history.filter((r) => r.kind === 'stopwatch');
    return [
      ...lapRows(sw.laps).map((lap) => ({ kind: 'lap' as const, lap })),
      ...(runs.length ? [{ kind: 'history' as const }] : []),
      ...runs.map((run) => ({ kind: 'run' as const, run })),
    ];
  }, [history, sw.laps]);

  const act = (fn: () => void) => () => {
    ding();
    fn();
  };
  const s = Math.floor(elapsed / 1000);
  const header = (
    <View style={{ alignItems: 'center', gap: 16, padding: 16 }}>
      {analog ? (
        <AnalogDial design={design} size={FACE} label={`${t('clock.elapsed')} ${text}`} time={{ h: Math.floor(s / 3600), m: Math.floor(s / 60) % 60, s: s % 60 }} />
      ) : (
        <DigitalFace design={design} size={FACE} label={`${t('clock.elapsed')} ${text}`} text={text} />
      )}
      <View style={{ flexDirection: 'row', gap: 8 }}>
        {running ? (
          <>
            <ClockButton label={t('clock.pause')} onPress={act(C.swPause)} />
            <ClockButton label={t('clock.lap')} onPress={C.swLap} />
          </>
        ) : (
          <>
            <ClockButton label={t(elapsed > 0 ? 'clock.resume' : 'clock.start')} onPress={act(C.swStart)} primary />
            {elapsed > 0 && <ClockButton label={t('clock.reset')} onPress={C.swReset} />}
          </>
        )}
      </View>
    </View>
  );

  const render = ({ item }: { item: Item }) => {
    if (item.kind === 'history') return <SectionTitle text={t('clock.history')} />;
    if (item.kind === 'run') return <HistoryRow run={item.run} liveMs={item.run.id === sw.runId ? elapsed : undefined} />;
    const l = item.lap;
    return (
      <View role="listitem" aria-label={t('clock.lapN', { n: l.n })} style={{ flexDirection: 'row', alignItems: 'center', paddingVertical: 10, paddingHorizontal: 24, borderBottomWidth: 1, borderBottomColor: '#EEF0F4', gap: 12 }}>
        <Text style={{ flex: 1, fontSize: 15, color: '#1C2233' }}>{t('clock.lapN', { n: l.n })}</Text>
        <Text aria-label={t('clock.lapTime')} style={{ fontSize: 15, color: '#1C2233', fontVariant: ['tabular-nums'], direction: 'ltr' } as never}>{C.fmtSw(l.lap)}</Text>
        <Text aria-label={t('clock.lapTotal')} style={{ fontSize: 15, color: '#6B7280', fontVariant: ['tabular-nums'], direction: 'ltr', minWidth: 90 } as never}>{C.fmtSw(l.total)}</Text>
      </View>
    );
  };

  return (
    <FlatList
      data={items}
      keyExtractor={(it: Item) => (it.kind === 'lap' ? 'lap' + it.lap.n : it.kind === 'run' ? it.run.id : 'history')}
      renderItem={render}
      ListHeaderComponent={header}
      extraData={elapsed}
      style={{ flex: 1 }}
      contentContainerStyle={{ paddingBottom: 24 }}
    />
  );
}
