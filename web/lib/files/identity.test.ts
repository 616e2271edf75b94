import { describe, expect, it } from 'vitest';
import { fileIdentity, newFileId, personalPath, sha256Hex, sha256Text, sharedCardId } from './identity';

describe('file identity hash', () => {
  it.each([
    ['the empty input', '', 'e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855'],
    ['"abc"', 'abc', 'ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad'],
    ['two blocks', 'abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq', '248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1'],
  ])('is lower-case hex SHA-256 for %s', async (_n, text, want) => {
    expect(await sha256Text(text)).toBe(want);
    expect(await sha256Hex(new TextEncoder().encode(text).buffer)).toBe(want);
  });

  it('hashes only the viewed bytes of a Uint8Array', async () => {
    const whole = new TextEncoder().encode('xxabcxx');
    expect(await sha256Hex(whole.subarray(2, 5))).toBe('ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad');
  });

  it('names a file by hash, dot and kind, also in the cloud path', () => {
    expect(fileIdentity('ab12', 'pdf')).toBe('ab12.pdf');
    expect(personalPath('u1', 'ab12', 'pdf')).toBe('u/u1/ab12.pdf');
  });
});

describe('card ids', () => {
  it('are "f_", the time in base 36 and six base-36 characters', () => {
    const now = 1_798_000_000_000;
    const id = newFileId(now);
    expect(id).toMatch(/^f_[0-9a-z]+[0-9a-z]{6}$/);
    expect(id.slice(2, -6)).toBe(now.toString(36));
    // A generator that gives its largest value still yields a base-36 digit.
    expect(newFileId(now, () => 0.9999999999)).toBe('f_' + now.toString(36) + 'zzzzzz');
  });

  it('of received documents are "sh" and 18 hex digits of the share id hash', async () => {
    expect(await sharedCardId('abc')).toBe('shba7816bf8f01cfea41');
  });
});
