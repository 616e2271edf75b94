// "Add a city": search the city table in any language and add one to the world clocks.
import { useMemo, useState } from 'react';
import { Pressable, Text, View } from 'react-native';
import { hoverTip } from '../../kit/hoverTip';
import { useStore } from '../../store/store';
import { cityName, countryName, pad2, searchCities, zoneTime, type City } from '../cities';
import { MAX_WORLD, MAX_WORLD_CLOCKS } from '../model';
import * as C from '../store';
import { Overlay } from './Overlay';
import { TextInput } from './rn';

export type AddCityResult = 'added' | 'present' | 'full';

export function addCity(id: string): AddCityResult {
  const { world } = C.getClock();
  if (world.includes(id)) return 'present';
  if (world.length >= MAX_WORLD) return 'full';
  C.addWorld(id);
  return 'added';
}

export function CitySearchSheet({ onClose }: { onClose: () => void }) {
  const { t, lang, notify } = useStore();
  const [query, setQuery] = useState('');
  const found = useMemo(() => searchCities(query, lang), [query, lang]);
  const now = Date.now();

  const choose = (city: City) => {
    const r = addCity(city.id);
    if (r === 'present') return notify(t('clock.alreadyInList'), 'globe-outline');
    if (r === 'full') return notify(t('clock.fullList', { count: MAX_WORLD_CLOCKS }), 'globe-outline');
    onClose();
  };

  return (
    <Overlay title={t('clock.addCity')} onClose={onClose}>
      <TextInput
        value={query}
        onChangeText={(v: string) => setQuery(v)}
        autoFocus
        aria-label={t('clock.searchCity')}
        placeholder={t('clock.searchCity')}
        style={{ fontSize: 16, borderWidth: 1, borderColor: '#C9D0DC', borderRadius: 10, paddingHorizontal: 12, paddingVertical: 10 }}
      />
      {found.length === 0 ? (
        <Text style={{ fontSize: 15, color: '#6B7280', textAlign: 'center', paddingVertical: 16 }}>{t('clock.noCities')}</Text>
      ) : (
        <View role="list">
          {found.map((city) => {
            const name = cityName(city, lang);
            const country = countryName(city, lang);
            const z = zoneTime(city.tz, now);
            return (
              <Pressable
                key={city.id}
                role="listitem"
                onPress={() => choose(city)}
                aria-label={name}
                {...hoverTip(name)}
                style={({ hovered }: { hovered?: boolean }) => ({ flexDirection: 'row', alignItems: 'center', paddingVertical: 10, paddingHorizontal: 8, borderRadius: 10, backgroundColor: hovered ? '#F1F3F7' : 'transparent', gap: 12 })}
              >
                <View style={{ flex: 1 }}>
                  <Text style={{ fontSize: 16, color: '#1C2233' }}>{name}</Text>
                  {country ? <Text style={{ fontSize: 13, color: '#6B7280' }}>{country}</Text> : null}
                </View>
                <Text style={{ fontSize: 15, color: '#1C2233', fontVariant: ['tabular-nums'] } as never}>{z ? `${pad2(z.h)}:${pad2(z.m)}` : '--:--'}</Text>
              </Pressable>
            );
          })}
        </View>
      )}
    </Overlay>
  );
}
