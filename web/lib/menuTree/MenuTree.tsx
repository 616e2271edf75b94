// The side menu's tree of the user's places.
import type { Tab } from '../wide/constants';
import { SideTree } from './SideTree';

export function MenuTree({ tab: _tab }: { tab: Tab }) {
  return <SideTree />;
}
