// Connects the page's actions to the ding: whatever is done or added rings the
// user's chosen ding, when sounds are on.
import { setOrganizerSoundPlayer } from '../organizer/ui/sounds';
import { getPageStore } from '../store/store';
import { playDing } from './player';

export function dingIfOn(): void {
  const s = getPageStore().getState().settings;
  if (s.soundsOn !== false) playDing(s.dingSound);
}

export function installSounds(): void {
  setOrganizerSoundPlayer(dingIfOn);
}
