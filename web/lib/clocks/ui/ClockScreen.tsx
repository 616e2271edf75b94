// The clock screen: alarm (phones only), countdown, stopwatch and world clock tabs.
import { useEffect, useState } from 'react';
import { Pressable, Text, View } from 'react-native';
import { hoverTip } from '../../kit/hoverTip';
import { HeaderIcon, PageBackground, PageHeader, type PaneTab } from '../../kit';
import { useInPane } from '../../wide/menu';
import { useStore } from '../../store/store';
import * as C from '../store';
import { CitySearchSheet } from './CitySearchSheet';
import { Icon } from '../../kit/icons';
import { CountdownTab } from './CountdownTab';
import { NewCountdownSheet } from './NewCountdownSheet';
import { StopwatchTab } from './StopwatchTab';
import { ALARM_NOTICE_MS, CLOCK_TABS, currentTab, viewOf } from './tabs';
import { WorldTab } from './WorldTab';

// This host is a computer: alarms ring only on phones.
const PHONE = false;
const ACTIVE = '#2457C5';

export function ClockScreen() {
  const { t, notify } = useStore();
  const clock = C.useClock();
  // Shown in a pane of the wide layout, the tabs sit in the pane's header; elsewhere in a row below it.
  const inPane = useInPane();
  const [sheet, setSheet] = useState<null | 'countdown' | 'city'>(null);
  useEffect(() => void C.loadClock(), []);
  const tab = currentTab(clock.tab, PHONE);
  const analog = viewOf(clock.views, tab) === 'analog';
  const viewLabel = t(analog ? 'clock.toDigital' : 'clock.toAnalog');

  const pressTab = (key: string, icon: string) =>
    key === 'alarm' && !PHONE ? notify(t('clock.alarmPhonesOnly'), icon, ALARM_NOTICE_MS) : C.setClockTab(key);
  const paneTabs: PaneTab[] = CLOCK_TABS.map((tb) => ({
    key: tb.key,
    label: t(tb.label),
    active: tb.key === tab,
    onPress: () => pressTab(tb.key, tb.icon),
    icon: (size: number, color: string, active: boolean) => (
      <View style={{ opacity: tb.key === 'alarm' && !PHONE ? 0.4 : 1 }}>
        <Icon name={tb.icon} size={size} color={active ? ACTIVE : color} />
      </View>
    ),
  }));

  return (
    <PageBackground zoom={false}>
      <PageHeader
        title={t('clock.title')}
        closeX
        paneTabs={inPane ? paneTabs : undefined}
        right={<HeaderIcon name={analog ? 'keypad-outline' : 'time-outline'} label={viewLabel} onPress={() => C.setClockView(tab, analog ? 'digital' : 'analog')} />}
        onAdd={tab === 'countdown' ? () => setSheet('countdown') : tab === 'world' ? () => setSheet('city') : undefined}
        addLabel={tab === 'countdown' ? t('clock.newCountdown') : t('clock.addCity')}
      />
      {!inPane && (
      <View role="tablist" style={{ flexDirection: 'row', borderBottomWidth: 1, borderBottomColor: '#E5E8EE', backgroundColor: '#FFFFFF' }}>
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
              onPress={() => pressTab(tb.key, tb.icon)}
              style={({ hovered }: { hovered?: boolean }) => ({
                flex: 1,
                alignItems: 'center',
                paddingVertical: 10,
                gap: 2,
                borderBottomWidth: 3,
                borderBottomColor: on ? ACTIVE : 'transparent',
                backgroundColor: hovered && !disabled ? '#F4F6FA' : 'transparent',
                opacity: disabled ? 0.4 : 1,
              })}
            >
              <Icon name={tb.icon} size={22} color={on ? ACTIVE : '#1C2233'} />
              <Text style={{ fontSize: 14, fontWeight: on ? '700' : '500', color: on ? ACTIVE : '#1C2233' }}>{label}</Text>
            </Pressable>
          );
        })}
      </View>
      )}
      <View style={{ flex: 1, backgroundColor: '#FFFFFF' }}>
        {tab === 'countdown' && <CountdownTab analog={analog} onAdd={() => setSheet('countdown')} />}
        {tab === 'stopwatch' && <StopwatchTab analog={analog} />}
        {tab === 'world' && <WorldTab analog={analog} />}
      </View>
      {sheet === 'countdown' && <NewCountdownSheet onClose={() => setSheet(null)} />}
      {sheet === 'city' && <CitySearchSheet onClose={() => setSheet(null)} />}
    </PageBackground>
  );
}
