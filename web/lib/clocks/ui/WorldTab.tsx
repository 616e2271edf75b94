// The world clock tab: the local clock, then each chosen city in order.
import { ScrollView, View } from 'react-native';
import { useStore } from '../../store/store';
import { cityById, cityName, localCityName, localZone } from '../cities';
import * as C from '../store';
import { useLiftDrag } from './liftDrag';
import { useNow } from './useNow';
import { WorldCard } from './WorldCard';

export const WORLD_REFRESH_ANALOG_MS = 1000;
export const WORLD_REFRESH_DIGITAL_MS = 10_000;

export function WorldTab({ analog }: { analog: boolean }) {
  const { t, lang } = useStore();
  const { world } = C.useClock();
  const drag = useLiftDrag(world, C.moveWorldTo);
  const now = useNow(analog ? WORLD_REFRESH_ANALOG_MS : WORLD_REFRESH_DIGITAL_MS);
  return (
    <ScrollView style={{ flex: 1 }} contentContainerStyle={{ padding: 16 }}>
      <View role="list" style={{ flexDirection: 'row', flexWrap: 'wrap', gap: 16, justifyContent: 'center' }}>
        <WorldCard id="local" local name={localCityName(lang) ?? t('clock.localTime')} zone={localZone()} now={now} analog={analog} />
        {world.map((id, i) => {
          const city = cityById(id);
          return (
            <View key={id} ref={drag.register(id)}>
              <WorldCard id={id} name={city ? cityName(city, lang) : id} zone={city?.tz ?? ''} now={now} analog={analog} faceProps={drag.handlers(id)} lifted={drag.lifted === id} target={!!drag.lifted && drag.over === i && drag.lifted !== id} />
            </View>
          );
        })}
      </View>
    </ScrollView>
  );
}
