import { PDF_HEAD_BYTES } from './constants';

const MARK = [0x25, 0x50, 0x44, 0x46, 0x2d]; // "%PDF-"

/** True when "%PDF-" lies wholly within the first 1,024 bytes. */
export function isPdfBytes(bytes: Uint8Array | null | undefined): boolean {
  if (!bytes) return false;
  const last = Math.min(bytes.length, PDF_HEAD_BYTES) - MARK.length;
  for (let i = 0; i <= last; i++) {
    let j = 0;
    while (j < MARK.length && bytes[i + j] === MARK[j]) j++;
    if (j === MARK.length) return true;
  }
  return false;
}
