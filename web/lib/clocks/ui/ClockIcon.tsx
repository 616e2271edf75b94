// The few icon-set glyphs the clock and calculator screens draw, read from the installed set's files
// (the package exports no path to them); replaced by the kit's Icon once it is in.
import { View } from 'react-native';
import alarm from '../../../node_modules/ionicons/dist/svg/alarm-outline.svg?raw';
import hourglass from '../../../node_modules/ionicons/dist/svg/hourglass-outline.svg?raw';
import stopwatch from '../../../node_modules/ionicons/dist/svg/stopwatch-outline.svg?raw';
import globe from '../../../node_modules/ionicons/dist/svg/globe-outline.svg?raw';
import add from '../../../node_modules/ionicons/dist/svg/add.svg?raw';
import close from '../../../node_modules/ionicons/dist/svg/close.svg?raw';
import ellipsis from '../../../node_modules/ionicons/dist/svg/ellipsis-horizontal.svg?raw';
import time from '../../../node_modules/ionicons/dist/svg/time-outline.svg?raw';
import keypad from '../../../node_modules/ionicons/dist/svg/keypad-outline.svg?raw';
import expand from '../../../node_modules/ionicons/dist/svg/expand-outline.svg?raw';
import contract from '../../../node_modules/ionicons/dist/svg/contract-outline.svg?raw';
import backspace from '../../../node_modules/ionicons/dist/svg/backspace-outline.svg?raw';
import play from '../../../node_modules/ionicons/dist/svg/play.svg?raw';
import trash from '../../../node_modules/ionicons/dist/svg/trash-outline.svg?raw';

const SVG: Record<string, string> = {
  'alarm-outline': alarm,
  'hourglass-outline': hourglass,
  'stopwatch-outline': stopwatch,
  'globe-outline': globe,
  add,
  close,
  'ellipsis-horizontal': ellipsis,
  'time-outline': time,
  'keypad-outline': keypad,
  'expand-outline': expand,
  'contract-outline': contract,
  'backspace-outline': backspace,
  play,
  'trash-outline': trash,
};

export type ClockIconName = keyof typeof SVG;

export function ClockIcon({ name, size = 22, color = '#1C2233' }: { name: ClockIconName; size?: number; color?: string }) {
  const markup = (SVG[name] ?? '').replace('<svg ', `<svg width="${size}" height="${size}" fill="currentColor" `);
  return (
    <View aria-hidden style={{ width: size, height: size, color }}>
      <span style={{ display: 'flex', width: size, height: size, color }} dangerouslySetInnerHTML={{ __html: markup }} />
    </View>
  );
}
