// Record ids: the creation time in ms in base 36, then random base-36
// characters. The random tail always has its full length: the name clean-up
// reads the time back from "all but the last six characters".

const B36 = '0123456789abcdefghijklmnopqrstuvwxyz';

function randomTail(len: number, random: () => number): string {
  // Math.random().toString(36) can come out short ("0.5" -> "5"); pad it.
  let s = random().toString(36).slice(2, 2 + len);
  while (s.length < len) s += B36[Math.floor(random() * 36) % 36];
  return s;
}

/** A new record id: time in base 36 followed by six random base-36 characters. */
export function newId(now: number = Date.now(), random: () => number = Math.random): string {
  return now.toString(36) + randomTail(6, random);
}

/** A new trash entry id: "tr_", time in base 36, five random base-36 characters. */
export function newTrashId(now: number = Date.now(), random: () => number = Math.random): string {
  return 'tr_' + now.toString(36) + randomTail(5, random);
}

/** The current time as a 24-character ISO text in UTC. */
export function nowIso(now: number = Date.now()): string {
  return new Date(now).toISOString();
}
