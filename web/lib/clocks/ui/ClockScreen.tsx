// The clock screen: alarm (phones only), countdown, stopwatch and world clock tabs.
import { useEffect, useState } from 'react';
import { Pressable, Text, View } from 'react-native';
import { hoverTip } from '../../kit/hoverTip';
import { useStore } from '../../store/store';
import { nav } from '../../wide/nav';
import * as C from '../store';
import { CitySearchSheet } from './CitySearchSheet';
import { Icon } from '../../kit/icons';
import { CountdownTab } from './CountdownTab';
import { NewCountdownSheet } from './NewCountdownSheet';
import { BarButton, ScreenBar } from './ScreenBar';
import { StopwatchTab } from './StopwatchTab';
import { ALARM_NOTICE_MS, CLOCK_TABS, currentTab, viewOf } from './tabs';
import { WorldTab } from './WorldTab';

// This host is a computer: alarms ring only on phones.
const PHONE = false;

export function ClockScreen() {
  const { t, notify } = useStore();
  const clock = C.useClock();
  const [sheet, setSheet] = useState<null | 'countdown' | 'city'>(null);
  useEffect(() => void C.loadClock(), []);
  const tab = currentTab(clock.tab, PHONE);
  const analog = viewOf(clock.views, tab) === 'analog';
  const viewLabel = t(analog ? 'clock.toDigital' : 'clock.toAnalog');

  return (
    <View style={{ flex: 1, backgroundColor: '#FFFFFF' }}>
      <ScreenBar title={t('clock.title')} onClose={() => nav.back()} closeLabel={t('clock.close')}>
        <BarButton label={viewLabel} icon={analog ? 'keypad-outline' : 'time-outline'} onPress={() => C.setClockView(tab, analog ? 'digital' : 'analog')} />
        {tab === 'countdown' && <BarButton label={t('clock.newCountdown')} icon="add" onPress={() => setSheet('countdown')} />}
        {tab === 'world' && <BarButton label={t('clock.addCity')} icon="add" onPress={() => setSheet('city')} />}
      </ScreenBar>
      <View role="tablist" style={{ flexDirection: 'row', borderBottomWidth: 1, borderBottomColor: '#E5E8EE' }}>
        {CLOCK_TABS.map((tb) => {
          const label = t(tb.label);
          const disabled = tb.key === 'alarm' && !PHONE;
          const on = tb.key === tab;
          return (
            <Pressable
              key={tb.key}
              role="tab"
              aria-selected={on}
              aria-disabled={disabled || undefined}
              aria-label={label}
              {...hoverTip(disabled ? t('clock.alarmPhonesOnly') : label)}
              onPress={() => (disabled ? notify(t('clock.alarmPhonesOnly'), tb.icon, ALARM_NOTICE_MS) : C.setClockTab(tb.key))}
              style={({ hovered }: { hovered?: boolean }) => ({
                flex: 1,
                alignItems: 'center',
                paddingVertical: 10,
                gap: 2,
                borderBottomWidth: 3,
                borderBottomColor: on ? '#2457C5' : 'transparent',
                backgroundColor: hovered && !disabled ? '#F4F6FA' : 'transparent',
                opacity: disabled ? 0.4 : 1,
              })}
            >
              <Icon name={tb.icon} size={22} color={on ? '#2457C5' : '#1C2233'} />
              <Text style={{ fontSize: 14, fontWeight: on ? '700' : '500', color: on ? '#2457C5' : '#1C2233' }}>{label}</Text>
            </Pressable>
          );
        })}
      </View>
      <View style={{ flex: 1 }}>
        {tab === 'countdown' && <CountdownTab analog={analog} onAdd={() => setSheet('countdown')} />}
        {tab === 'stopwatch' && <StopwatchTab analog={analog} />}
        {tab === 'world' && <WorldTab analog={analog} />}
      </View>
      {sheet === 'countdown' && <NewCountdownSheet onClose={() => setSheet(null)} />}
      {sheet === 'city' && <CitySearchSheet onClose={() => setSheet(null)} />}
    </View>
  );
}
