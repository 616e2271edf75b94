// Opens the voice memo from anywhere; the first mounted host shows it.
import { useSyncExternalStore } from 'react';

let open = false;
const subs = new Set<() => void>();
const emit = () => subs.forEach((f) => f());

export function openVoiceMemo(): void {
  open = true;
  emit();
}
export function closeVoiceMemo(): void {
  open = false;
  emit();
}
export function useVoiceMemoOpen(): boolean {
  return useSyncExternalStore((f) => (subs.add(f), () => subs.delete(f)), () => open, () => false);
}

let hosts = 0;
/** Only the first host that mounts draws the popup. */
export function claimHost(): { first: boolean; release: () => void } {
  hosts += 1;
  const first = hosts === 1;
  return { first, release: () => (hosts -= 1) };
}
