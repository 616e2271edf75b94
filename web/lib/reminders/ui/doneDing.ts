// The one place the reminder screens sound the ding. The sound player comes
// with the interface sounds; until it is installed here nothing plays.
type Player = (settings: Record<string, unknown>) => void;
let player: Player | null = null;

export function setDingPlayer(p: Player | null): void {
  player = p;
}

export function playDoneDing(settings: Record<string, unknown>): void {
  try {
    player?.(settings);
  } catch {
    // A sound that cannot play must not stop the answer.
  }
}
