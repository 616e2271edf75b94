// Clocks: countdowns, stopwatch and world clocks.
import { ClockScreen } from '../lib/clocks/ui/ClockScreen';

export default function ClockRoute() {
  return <ClockScreen />;
}
