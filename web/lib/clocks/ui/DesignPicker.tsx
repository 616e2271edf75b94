// "Choose clock color": the 20 designs (solid ones first) and Default; stored only on Save.
import { useState } from 'react';
import { Pressable, Text, View } from 'react-native';
import { hoverTip } from '../../kit/hoverTip';
import { useWindowSize } from '../../kit/popupGeometry';
import { useStore } from '../../store/store';
import { useWide } from '../../wide/hooks';
import * as C from '../store';
import { AnalogDial, DigitalFace } from './ClockFace';
import { DESIGN_PICK_ORDER, designIndex } from './designs';
import { Overlay, TextButton } from './Overlay';

const CELL = 162;
const SAMPLE = { h: 10, m: 10, s: 30 };

/** The design a key falls back to without a choice of its own. */
export function defaultDesignOf(key: string): number {
  const analog = key.startsWith('a:');
  const local = (analog ? 'a:' : 'd:') + 'world:local';
  return key.includes(':world:') && key !== local ? designIndex(C.designOf(local)) : 0;
}

export function gridColumns(wide: boolean, width: number): number {
  return wide ? Math.max(3, Math.floor(width / CELL)) : 3;
}

export function DesignPicker({ designKey, onClose }: { designKey: string; onClose: () => void }) {
  const { t } = useStore();
  const wide = useWide();
  const win = useWindowSize();
  const clock = C.useClock();
  const analog = designKey.startsWith('a:');
  const stored = clock.designs[designKey];
  const [pick, setPick] = useState<number | null>(stored === undefined ? null : designIndex(stored));
  const [inner, setInner] = useState(0);
  const changed = pick !== (stored === undefined ? null : designIndex(stored));
  const width = inner || Math.min(win.width - 72, 360);
  const cols = gridColumns(wide, width);
  const cellW = Math.floor((width - (cols - 1) * 8) / cols);
  const sample = Math.min(96, cellW - 16);

  const save = () => {
    if (pick === null) C.clearDesign(designKey);
    else C.setDesign(designKey, pick);
    onClose();
  };

  const cell = (design: number | null) => {
    const n = design ?? defaultDesignOf(designKey);
    const label = design === null ? t('clock.designDefault') : t('clock.designN', { n: design + 1 });
    const on = pick === design;
    return (
      <Pressable
        key={design ?? 'default'}
        onPress={() => setPick(design)}
        accessibilityRole="radio"
        aria-checked={on}
        aria-label={label}
        {...hoverTip(label)}
        style={{ width: cellW, alignItems: 'center', paddingVertical: 8, gap: 4, borderRadius: 14, borderWidth: 3, borderColor: on ? '#2457C5' : 'transparent' }}
      >
        {analog ? <AnalogDial design={n} time={SAMPLE} size={sample} label={label} /> : <DigitalFace design={n} text="10:10" size={sample} label={label} />}
        {design === null && <Text style={{ fontSize: 13, color: '#1C2233' }}>{label}</Text>}
      </Pressable>
    );
  };

  return (
    <Overlay
      title={t('clock.chooseColor')}
      onClose={onClose}
      guard={{ dirty: changed, onSave: save }}
      footer={<TextButton label={t('clock.save')} onPress={save} primary />}
    >
      <View
        onLayout={(e: { nativeEvent: { layout: { width: number } } }) => setInner(Math.floor(e.nativeEvent.layout.width))}
        style={{ flexDirection: 'row', flexWrap: 'wrap', gap: 8 }}
      >
        {cell(null)}
        {DESIGN_PICK_ORDER.map((d) => cell(d))}
      </View>
    </Overlay>
  );
}
