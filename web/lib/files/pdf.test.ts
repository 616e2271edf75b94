import { describe, expect, it } from 'vitest';
import { isPdfBytes } from './pdf';

function withMarkAt(offset: number, length = offset + 20): Uint8Array {
  const b = new Uint8Array(length).fill(0x20);
  b.set([0x25, 0x50, 0x44, 0x46, 0x2d], offset);
  return b;
}

describe('PDF test', () => {
  it.each([
    ['the mark at the start', withMarkAt(0), true],
    ['the mark ending on the last head byte (offset 1,019)', withMarkAt(1019), true],
    ['the mark running past the head (offset 1,020)', withMarkAt(1020), false],
    ['exactly the five mark bytes', withMarkAt(0, 5), true],
    ['a cut-off mark', new Uint8Array([0x25, 0x50, 0x44, 0x46]), false],
    ['"%PDF" without the dash', new TextEncoder().encode('%PDF1.7'), false],
    ['a lower-case mark', new TextEncoder().encode('%pdf-1.7'), false],
    ['junk before the mark', new TextEncoder().encode('\u0000\u0001%%%PDF-1.4'), true],
    ['no bytes', new Uint8Array(0), false],
    ['null', null, false],
  ])('%s', (_n, bytes, want) => {
    expect(isPdfBytes(bytes)).toBe(want);
  });
});
