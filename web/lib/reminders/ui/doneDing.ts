// The one place the reminder screens sound the ding: the user's ding, and only
// while sounds are on.
import { playDing } from '../../sounds/player';

export function playDoneDing(settings: Record<string, unknown>): void {
  try {
    if (settings.soundsOn !== false) playDing(settings.dingSound);
  } catch {
    // A sound that cannot play must not stop the answer.
  }
}
