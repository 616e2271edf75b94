// File identity: the SHA-256 of the bytes (lower-case hex) and the kind.
// Written "<hash>.<kind>" wherever a file is named on its own.

const B36 = '0123456789abcdefghijklmnopqrstuvwxyz';

/** "<hash>.<kind>": the bytes store key and the last part of the cloud path. */
export function fileIdentity(hash: string, kind: string): string {
  return hash + '.' + kind;
}

function toHex(buf: ArrayBuffer): string {
  const b = new Uint8Array(buf);
  let s = '';
  for (let i = 0; i < b.length; i++) s += b[i].toString(16).padStart(2, '0');
  return s;
}

function subtle(): SubtleCrypto {
  const s = globalThis.crypto?.subtle;
  // Only present in a secure context; the host's scheme is registered as one.
  if (!s) throw new Error('no SHA-256 in this page');
  return s;
}

/** Lower-case hex SHA-256 of the bytes. Rejects when the page has no crypto.subtle. */
export async function sha256Hex(bytes: Uint8Array | ArrayBuffer): Promise<string> {
  const view = bytes instanceof Uint8Array ? bytes : new Uint8Array(bytes);
  return toHex(await subtle().digest('SHA-256', view as Uint8Array<ArrayBuffer>));
}

/** SHA-256 hex of a text's UTF-8 bytes. */
export function sha256Text(text: string): Promise<string> {
  return sha256Hex(new TextEncoder().encode(text));
}

/** "f_", the time in ms in base 36, then 6 random base-36 characters. */
export function newFileId(now: number = Date.now(), random: () => number = Math.random): string {
  let tail = '';
  for (let i = 0; i < 6; i++) tail += B36[Math.floor(random() * 36) % 36];
  return 'f_' + now.toString(36) + tail;
}

/** Id of a received document's card: "sh" and the first 18 hex digits of SHA-256(share id). */
export async function sharedCardId(shareId: string): Promise<string> {
  return 'sh' + (await sha256Text(shareId)).slice(0, 18);
}

/** Cloud storage path of a user's copy of a file. */
export function personalPath(uid: string, hash: string, kind: string): string {
  return 'u/' + uid + '/' + fileIdentity(hash, kind);
}
