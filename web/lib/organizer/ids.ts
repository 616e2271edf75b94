// Record and trash-entry ids. Kept here until the store's own id module lands;
// the shape is the same (time in base 36 plus random base-36 characters).

export function newId(): string {
  return Date.now().toString(36) + Math.random().toString(36).slice(2, 8).padEnd(6, '0');
}

export function trashId(now: number = Date.now()): string {
  return 'tr_' + now.toString(36) + Math.random().toString(36).slice(2, 7).padEnd(5, '0');
}
