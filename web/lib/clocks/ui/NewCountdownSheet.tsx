// "New countdown": presets, an optional name, hour and minute wheels, Save as preset and Start.
import { useState } from 'react';
import { Pressable, Text, View } from 'react-native';
import { hoverTip } from '../../kit/hoverTip';
import { useWindowSize } from '../../kit/popupGeometry';
import { useDing, useTick } from '../../sounds';
import { useStore } from '../../store/store';
import { MAX_NAME, type Preset } from '../model';
import * as C from '../store';
import { trashClockItem } from '../trash';
import { Icon } from '../../kit/icons';
import { durationName, durationOf } from './durationName';
import { MenuSheet, Overlay, TextButton } from './Overlay';
import { TextInput } from './rn';
import { Wheel } from './Wheel';
import { rowHeight, wheelWidth } from './wheelMath';

const SHEET_W = 420;

export function NewCountdownSheet({ onClose }: { onClose: () => void }) {
  const { t, notify, update } = useStore();
  const ding = useDing();
  const tick = useTick();
  const { presets } = C.useClock();
  const win = useWindowSize();
  const [inner, setInner] = useState(0);
  const [name, setName] = useState('');
  const [hours, setHours] = useState(0);
  const [minutes, setMinutes] = useState(10);
  const [menuFor, setMenuFor] = useState<Preset | null>(null);
  // The sheet's width: its body plus the body's padding.
  const sheetW = inner ? inner + 40 : Math.min(SHEET_W, win.width - 32);
  const wheelW = wheelWidth(sheetW);
  const rowH = rowHeight(Math.min(win.height * 0.92, 760), wheelW);
  const ms = durationOf(hours, minutes);

  const startPreset = (p: Preset) => {
    ding();
    C.addCountdown(p.name, p.ms, true);
    onClose();
  };
  const savePreset = () => {
    if (ms <= 0) return notify(t('clock.chooseDuration'), 'hourglass-outline');
    const typed = Array.from(name.trim()).slice(0, MAX_NAME).join('');
    C.addPreset(typed || durationName(t, ms), ms);
    notify(t('clock.presetSaved'), 'checkmark-outline');
  };
  const start = () => {
    if (ms <= 0) return notify(t('clock.chooseDuration'), 'hourglass-outline');
    ding();
    const typed = name.trim();
    C.addCountdown(typed || durationName(t, ms), ms, !!typed);
    onClose();
  };

  return (
    <Overlay
      title={t('clock.newCountdown')}
      onClose={onClose}
      footer={
        <>
          <TextButton label={t('clock.savePreset')} text={t('clock.save')} onPress={savePreset} />
          <TextButton label={t('clock.start')} onPress={start} primary />
        </>
      }
    >
      {presets.length > 0 && (
        <View style={{ flexDirection: 'row', flexWrap: 'wrap', gap: 8 }}>
          {presets.map((p) => (
            <View key={p.id} style={{ flexDirection: 'row', alignItems: 'center', backgroundColor: '#EEF2FA', borderRadius: 18 }}>
              <Pressable
                onPress={() => startPreset(p)}
                onLongPress={() => setMenuFor(p)}
                delayLongPress={450}
                accessibilityRole="button"
                aria-label={p.name}
                {...hoverTip(p.name)}
                style={{ flexDirection: 'row', alignItems: 'center', gap: 6, paddingStart: 12, paddingEnd: 4, height: 36 }}
              >
                <svg width={12} height={12} viewBox="0 0 12 12" aria-hidden><path d="M2 1 L11 6 L2 11 Z" fill="#2457C5" /></svg>
                <Text style={{ fontSize: 15, color: '#1C2233' }}>{p.name}</Text>
              </Pressable>
              <Pressable
                onPress={() => setMenuFor(p)}
                accessibilityRole="button"
                aria-label={t('clock.presetOptions')}
                {...hoverTip(t('clock.presetOptions'))}
                style={{ width: 32, height: 36, alignItems: 'center', justifyContent: 'center' }}
              >
                <Icon name="ellipsis-horizontal" size={18} />
              </Pressable>
            </View>
          ))}
        </View>
      )}
      <TextInput
        value={name}
        onChangeText={(v: string) => setName(v)}
        maxLength={MAX_NAME}
        aria-label={t('clock.nameOptional')}
        placeholder={t('clock.nameOptional')}
        style={{ fontSize: 16, borderWidth: 1, borderColor: '#C9D0DC', borderRadius: 10, paddingHorizontal: 12, paddingVertical: 10 }}
      />
      <View
        onLayout={(e: { nativeEvent: { layout: { width: number } } }) => setInner(Math.floor(e.nativeEvent.layout.width))}
        style={{ flexDirection: 'row', alignItems: 'center', justifyContent: 'center', gap: 8, direction: 'ltr' } as never}
      >
        <Wheel count={24} value={hours} onChange={setHours} label={t('clock.hours')} rowHeight={rowH} width={wheelW} onTick={tick} />
        <Text style={{ fontSize: Math.round(rowH * 0.55), fontWeight: '700', color: '#1C2233' }}>:</Text>
        <Wheel count={60} value={minutes} onChange={setMinutes} label={t('clock.minutes')} rowHeight={rowH} width={wheelW} onTick={tick} />
      </View>
      {menuFor && (
        <MenuSheet
          title={menuFor.name}
          onClose={() => setMenuFor(null)}
          rows={[
            { label: t('clock.start'), onPress: () => startPreset(menuFor) },
            {
              label: t('clock.deletePreset'),
              danger: true,
              onPress: () => {
                if (trashClockItem(update, 'preset', menuFor.id, menuFor.name)) notify(t('clock.movedToTrash'));
              },
            },
          ]}
        />
      )}
    </Overlay>
  );
}
