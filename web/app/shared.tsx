// Shared items, members, invitations. The screen comes with its own module; until then the route draws its empty frame.
import { ScreenFrame } from '../lib/kit';
import { useT } from '../lib/i18n';

export default function SharedScreen() {
  return <ScreenFrame title={useT()('shared.title')} />;
}
