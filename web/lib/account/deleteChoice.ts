// What this device does with an account's data when its deletion signs it out.
import { allowReplace } from '../store/persist';

export type DeleteChoice = 'keep' | 'wipe';
let pending: { uid: string; choice: DeleteChoice } | null = null;

export function setDeleteChoice(uid?: string | null, choice?: DeleteChoice | null): void {
  pending = uid && choice ? { uid, choice } : null;
  allowReplace(pending?.choice === 'wipe');
}

export function takeDeleteChoice(uid: string | null | undefined): DeleteChoice | null {
  if (!pending || !uid || pending.uid !== uid) return null;
  const { choice } = pending;
  pending = null;
  return choice;
}
