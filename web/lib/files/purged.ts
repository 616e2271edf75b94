// Cloud keys of cards and blobs removed for good on this device during this
// page run. The card sync deletes these even past its safety limit.
const purged = new Set<string>();

export function markPurged(keys: Iterable<string>): void {
  for (const k of keys) purged.add(k);
}

export function wasPurged(key: string): boolean {
  return purged.has(key);
}

export function forgetPurged(keys: Iterable<string>): void {
  for (const k of keys) purged.delete(k);
}
