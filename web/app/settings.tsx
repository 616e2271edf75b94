// Settings. The screen comes with its own module; until then the route draws its empty frame.
import { ScreenFrame } from '../lib/kit';
import { useT } from '../lib/i18n';

export default function SettingsScreen() {
  return <ScreenFrame title={useT()('tabs.settings')} />;
}
