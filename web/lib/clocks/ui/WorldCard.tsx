// One world clock: name, offsets and time (digits or a dial), with its menu.
import { useState } from 'react';
import { Text, View } from 'react-native';
import { useStore } from '../../store/store';
import { offsetLabel, pad2, zoneTime } from '../cities';
import * as C from '../store';
import { AnalogDial, DigitalFace } from './ClockFace';
import { OptionsButton } from './ClockButton';
import { DesignPicker } from './DesignPicker';
import { localUtcOffset, utcLabel } from './format';
import { MenuSheet } from './Overlay';
import { LIFTED, type LiftProps } from './CountdownCard';

const FACE = 150;

export interface WorldClockView {
  time: string;
  utc: string;
  relative: string;
  h: number;
  m: number;
}

/** What a world clock shows for a zone now: --:-- and no offsets when the platform lacks the zone. */
export function worldView(zone: string, now: number, local: boolean): WorldClockView {
  const z = local ? null : zoneTime(zone, now);
  if (local) {
    const d = new Date(now);
    return { time: `${pad2(d.getHours())}:${pad2(d.getMinutes())}`, utc: utcLabel(localUtcOffset(now)), relative: '', h: d.getHours(), m: d.getMinutes() };
  }
  if (!z) return { time: '--:--', utc: '', relative: '', h: 0, m: 0 };
  return { time: `${pad2(z.h)}:${pad2(z.m)}`, utc: utcLabel(z.offsetMin + localUtcOffset(now)), relative: offsetLabel(z.offsetMin), h: z.h, m: z.m };
}

export function WorldCard({ id, name, zone, now, analog, local, faceProps, lifted, target }: { id: string; name: string; zone: string; now: number; analog: boolean; local?: boolean } & LiftProps) {
  const { t } = useStore();
  const [menu, setMenu] = useState(false);
  const [picking, setPicking] = useState(false);
  const v = worldView(zone, now, !!local);
  const key = (analog ? 'a:' : 'd:') + 'world:' + (local ? 'local' : id);
  const design = C.designOf(key);
  const label = `${name} ${v.time}`;
  const sec = new Date(now).getSeconds();
  const offsets = [v.utc, v.relative].filter(Boolean).join(' \u00B7 ');
  return (
    <View role="group" aria-label={name} style={[{ alignItems: 'center', gap: 6, padding: 12, borderRadius: 20, backgroundColor: '#F7F8FB', width: FACE + 60, borderWidth: 2, borderColor: target ? '#2457C5' : 'transparent' }, lifted ? LIFTED : null]}>
      <View style={{ flexDirection: 'row', alignSelf: 'stretch', justifyContent: 'flex-end', height: 36 }}>
        <OptionsButton label={t('clock.options')} onPress={() => setMenu(true)} />
      </View>
      <View {...faceProps}>
        {analog ? <AnalogDial design={design} size={FACE} label={label} time={{ h: v.h, m: v.m, s: sec }} /> : <DigitalFace design={design} size={FACE} label={label} text={v.time} />}
      </View>
      <Text numberOfLines={1} style={{ fontSize: 16, fontWeight: '600', color: '#1C2233', maxWidth: FACE + 40 }}>{name}</Text>
      <Text style={{ fontSize: 13, color: '#6B7280', direction: 'ltr', minHeight: 18 } as never}>{offsets}</Text>
      {menu && (
        <MenuSheet
          title={name}
          onClose={() => setMenu(false)}
          rows={[
            { label: t('clock.chooseColor'), onPress: () => setPicking(true) },
            ...(local ? [] : [{ label: t('clock.delete'), onPress: () => C.removeWorld(id), danger: true }]),
          ]}
        />
      )}
      {picking && <DesignPicker designKey={key} onClose={() => setPicking(false)} />}
    </View>
  );
}
