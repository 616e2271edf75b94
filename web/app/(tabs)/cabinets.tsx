// Drawers tab. The screen comes with its own module; until then the route draws its empty frame.
import { ScreenFrame } from '../../lib/kit';
import { useT } from '../../lib/i18n';

export default function CabinetsTab() {
  return <ScreenFrame tab="cabinets" title={useT()('tabs.cabinets')} />;
}
