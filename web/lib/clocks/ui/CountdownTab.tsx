// The countdown tab: a card per countdown (or an empty dial), then the countdown history.
import { useMemo } from 'react';
import { View } from 'react-native';
import { useStore } from '../../store/store';
import type { ClockRun } from '../model';
import * as C from '../store';
import { ClockButton } from './ClockButton';
import { DigitalFace } from './ClockFace';
import { CountdownCard, FACE } from './CountdownCard';
import { HistoryRow, SectionTitle } from './HistoryRow';
import { FlatList } from './rn';
import { useLiftDrag } from './liftDrag';
import { useNow } from './useNow';

export const COUNTDOWN_REFRESH_MS = 250;

export function CountdownTab({ analog, onAdd }: { analog: boolean; onAdd: () => void }) {
  const { t } = useStore();
  const { countdowns, history } = C.useClock();
  const now = useNow(COUNTDOWN_REFRESH_MS, countdowns.some((c) => c.endAt !== null));
  const drag = useLiftDrag(countdowns.map((c) => c.id), C.moveCountdownTo);
  const runs = useMemo(() => history.filter((r) => r.kind === 'countdown'), [history]);

  const header = (
    <View>
      <View style={{ flexDirection: 'row', flexWrap: 'wrap', gap: 16, padding: 16, justifyContent: 'center' }}>
        {countdowns.length === 0 ? (
          <View style={{ alignItems: 'center', gap: 12 }}>
            <DigitalFace design={C.designOf(analog ? 'a:new' : 'd:new')} size={FACE} text="00:00" label={t('clock.countdown')} />
            <ClockButton label={t('clock.newCountdown')} onPress={onAdd} primary />
          </View>
        ) : (
          countdowns.map((c, i) => (
            <View key={c.id} ref={drag.register(c.id)}>
              <CountdownCard c={c} now={now} analog={analog} faceProps={drag.handlers(c.id)} lifted={drag.lifted === c.id} target={!!drag.lifted && drag.over === i && drag.lifted !== c.id} />
            </View>
          ))
        )}
      </View>
      {runs.length > 0 && <SectionTitle text={t('clock.history')} />}
    </View>
  );

  return (
    <FlatList
      data={runs}
      keyExtractor={(r: ClockRun) => r.id}
      renderItem={({ item }: { item: ClockRun }) => <HistoryRow run={item} />}
      ListHeaderComponent={header}
      style={{ flex: 1 }}
      contentContainerStyle={{ paddingBottom: 24 }}
    />
  );
}
