// One countdown: its face, name, Finished mark, Start/Pause/Resume and Reset, and its menu.
import { useState } from 'react';
import { Pressable, Text, View } from 'react-native';
import { hoverTip } from '../../kit/hoverTip';
import { useDing } from '../../sounds';
import { useStore } from '../../store/store';
import type { Countdown } from '../model';
import * as C from '../store';
import { AnalogDial, DigitalFace } from './ClockFace';
import { ClockButton, OptionsButton } from './ClockButton';
import { DesignPicker } from './DesignPicker';
import { MenuSheet } from './Overlay';
import { NamePrompt } from './NamePrompt';

export const FACE = 200;
export const LIFTED = { transform: [{ scale: 1.04 }], shadowColor: '#000', shadowOpacity: 0.25, shadowRadius: 14, zIndex: 2 };

/** Saves the countdown's duration under its name unless the same preset exists. */
export function saveAsPreset(c: Countdown, name: string): void {
  const { presets } = C.getClock();
  if (!presets.some((p) => p.name === name && p.ms === c.total)) C.addPreset(name, c.total);
}

export interface LiftProps {
  faceProps?: Record<string, unknown>;
  lifted?: boolean;
  target?: boolean;
}

export function CountdownCard({ c, now, analog, faceProps, lifted, target }: { c: Countdown; now: number; analog: boolean } & LiftProps) {
  const { t, notify } = useStore();
  const ding = useDing();
  const [menu, setMenu] = useState(false);
  const [naming, setNaming] = useState<null | 'rename' | 'preset'>(null);
  const [picking, setPicking] = useState(false);
  const left = C.remaining(c, now);
  const running = c.endAt !== null;
  const fresh = !running && c.done === undefined && c.left === c.total;
  const name = c.name || t('clock.countdown');
  const key = (analog ? 'a:' : 'd:') + c.id;
  const design = C.designOf(key);
  const text = C.fmtLeft(left);
  const secs = Math.ceil(left / 1000);
  const faceLabel = `${name}, ${t('clock.remaining')} ${text}`;

  const act = (fn: () => void) => () => {
    ding();
    fn();
  };

  return (
    <View role="group" aria-label={name} style={[{ alignItems: 'center', gap: 8, padding: 16, borderRadius: 20, backgroundColor: '#F7F8FB', width: FACE + 80, borderWidth: 2, borderColor: target ? '#2457C5' : 'transparent' }, lifted ? LIFTED : null]}>
      <View style={{ flexDirection: 'row', alignSelf: 'stretch', justifyContent: 'flex-end' }}>
        <OptionsButton label={t('clock.options')} onPress={() => setMenu(true)} />
      </View>
      <View {...faceProps}>
      {analog ? (
        <AnalogDial design={design} size={FACE} label={faceLabel} time={{ h: Math.floor(secs / 3600), m: Math.floor(secs / 60) % 60, s: secs % 60 }} />
      ) : (
        <DigitalFace design={design} size={FACE} label={faceLabel} text={text} />
      )}
      </View>
      <Pressable onPress={() => setNaming('rename')} onLongPress={() => setNaming('rename')} accessibilityRole="button" aria-label={name} {...hoverTip(t('clock.countdownName'))}>
        <Text numberOfLines={1} style={{ fontSize: 17, fontWeight: '600', color: '#1C2233', maxWidth: FACE + 40 }}>{name}</Text>
      </Pressable>
      {c.done !== undefined && <Text style={{ fontSize: 15, fontWeight: '700', color: '#D32F2F' }}>{t('clock.finished')}</Text>}
      <View style={{ flexDirection: 'row', gap: 8 }}>
        {running ? (
          <ClockButton label={t('clock.pause')} onPress={act(() => C.pauseCountdown(c.id))} />
        ) : c.done === undefined && left > 0 ? (
          <ClockButton label={t(fresh ? 'clock.start' : 'clock.resume')} onPress={act(() => C.resumeCountdown(c.id))} primary />
        ) : null}
        <ClockButton label={t('clock.reset')} onPress={() => C.resetCountdown(c.id)} />
      </View>
      {menu && (
        <MenuSheet
          title={name}
          onClose={() => setMenu(false)}
          rows={[
            ...(!c.named ? [{ label: t('clock.nameIt'), onPress: () => setNaming('rename') }] : []),
            {
              label: t('clock.saveWithName'),
              onPress: () => {
                if (!c.named) return setNaming('preset');
                saveAsPreset(c, c.name);
                notify(t('clock.presetSaved'), 'checkmark-outline');
              },
            },
            { label: t('clock.chooseColor'), onPress: () => setPicking(true) },
            { label: t('clock.delete'), onPress: () => C.removeCountdown(c.id), danger: true },
          ]}
        />
      )}
      {naming && (
        <NamePrompt
          title={t('clock.countdownName')}
          initial={c.named ? c.name : ''}
          onClose={() => setNaming(null)}
          onSave={(n) => {
            C.renameCountdown(c.id, n);
            if (naming === 'preset') {
              saveAsPreset(c, C.getClock().countdowns.find((x) => x.id === c.id)?.name ?? n);
              notify(t('clock.presetSaved'), 'checkmark-outline');
            }
          }}
        />
      )}
      {picking && <DesignPicker designKey={key} onClose={() => setPicking(false)} />}
    </View>
  );
}
