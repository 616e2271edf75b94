// The organizer's sounds go through one seam; the sound service fills it.
export type OrganizerSound = 'create' | 'done' | 'confirm';
let player: (s: OrganizerSound) => void = () => {};
export function setOrganizerSoundPlayer(p: (s: OrganizerSound) => void): void {
  player = p;
}
export function playSound(s: OrganizerSound): void {
  try {
    player(s);
  } catch {
    // A missing or failing sound never stops the action.
  }
}
