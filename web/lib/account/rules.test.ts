import { describe, expect, it } from 'vitest';
import {
  INACTIVE_MS, OwnerTaps, REGISTER_EVERY_MS, continueUrl, deviceCheckStep, deviceInfoFor, errorCode, guestErrorCode,
  isValidEmail, makeDeviceId, normalizeEmail,
} from './rules';

describe('addresses', () => {
  it.each([
    ['ann@example.org', true],
    ['  Ann@Example.ORG ', true],
    ['a@b.cd', true],
    ['a@b.c', false],
    ['a b@c.de', false],
    ['a@@b.de', false],
    ['@b.de', false],
    ['ann@example', false],
    ['', false],
  ])('%j valid: %s', (text, ok) => expect(isValidEmail(text)).toBe(ok));

  it('normalises by trimming and lower-casing', () => expect(normalizeEmail('  Ann@Example.ORG\n')).toBe('ann@example.org'));
});

describe('error codes', () => {
  it.each([
    ['auth/operation-not-allowed', 'tallora/guest-disabled'],
    ['auth/admin-restricted-operation', 'tallora/guest-disabled'],
    ['auth/network-request-failed', 'auth/network-request-failed'],
  ])('guest failure %s becomes %s', (c, out) => expect(guestErrorCode(c)).toBe(out));
  it.each([[{ code: 'x/y' }, 'x/y'], [new Error('plain'), ''], [null, ''], [{ code: 5 }, '']])('errorCode(%j)', (e, c) =>
    expect(errorCode(e)).toBe(c),
  );
});

describe('devices', () => {
  const WIN_EDGE = 'Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120 Safari/537.36 Edg/120';
  const MAC_SAFARI = 'Mozilla/5.0 (Macintosh; Intel Mac OS X 14_0) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17 Safari/605.1.15';
  const ANDROID_CHROME = 'Mozilla/5.0 (Linux; Android 14) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120 Mobile Safari/537.36';
  const LINUX_FF = 'Mozilla/5.0 (X11; Linux x86_64; rv:120.0) Gecko/20100101 Firefox/120.0';
  it.each([
    [WIN_EDGE, false, 'Windows \u00b7 Edge', 'web'],
    [MAC_SAFARI, false, 'Mac \u00b7 Safari', 'web'],
    [ANDROID_CHROME, false, 'Android \u00b7 Chrome', 'web'],
    [LINUX_FF, false, 'Web \u00b7 Firefox', 'web'],
    ['curl/8', false, 'Web', 'web'],
    [WIN_EDGE, true, 'Windows', 'windows'],
    [MAC_SAFARI, true, 'Mac', 'macos'],
  ])('%s (desktop %s) -> %s', (ua, desktop, name, platform) => expect(deviceInfoFor(ua, desktop)).toEqual({ name, platform }));

  it('makes an id from the time in base 36 and eight random characters', () => {
    const id = makeDeviceId(1_700_000_000_000, () => 0.5);
    expect(id).toBe((1_700_000_000_000).toString(36) + 'iiiiiiii');
    expect(makeDeviceId(Date.now())).toMatch(/^[0-9a-z]{16}$/);
  });

  const NOW = 10_000_000_000;
  it.each([
    [null, true, null, 'register'],
    [NOW - INACTIVE_MS, false, null, 'signOut'],
    [NOW - INACTIVE_MS + 1, false, NOW - 1000, 'touch'],
    [NOW - 1000, true, NOW - 1000, 'register'],
    [NOW - 1000, false, NOW - REGISTER_EVERY_MS, 'register'],
    [NOW - 1000, false, NOW - REGISTER_EVERY_MS + 1, 'touch'],
    [NOW - 1000, false, null, 'register'],
  ])('last use %s forced %s registered %s -> %s', (last, forced, reg, step) =>
    expect(deviceCheckStep(last, NOW, forced, reg)).toBe(step),
  );
});

describe('link continue address', () => {
  it.each([
    [false, 'http://127.0.0.1:5173', 'http://127.0.0.1:5173/auth'],
    [true, 'app://localhost', 'https://site.example/auth'],
    [false, null, 'https://site.example/auth'],
  ])('desktop %s origin %s -> %s', (desktop, origin, url) => expect(continueUrl(desktop, origin, 'site.example')).toBe(url));
});

describe('owner mark presses', () => {
  const run = (gaps: number[]) => {
    const t = new OwnerTaps();
    let at = 0;
    return gaps.map((g) => t.press((at += g)));
  };
  it('seven quick presses set it on the seventh', () => expect(run([0, 100, 100, 100, 100, 100, 100])).toEqual([false, false, false, false, false, false, true]));
  it('one pause longer than 1.5 s restarts the count', () => expect(run([0, 100, 100, 1600, 100, 100, 100]).some(Boolean)).toBe(false));
  it('a pause of exactly 1.5 s restarts the count', () => expect(run([0, 100, 100, 100, 100, 100, 1500]).some(Boolean)).toBe(false));
  it('counts again from one after setting', () => expect(run([0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1]).filter(Boolean).length).toBe(2));
});
