import { describe, expect, it } from 'vitest';
import { authErrorKey, getUrl, guestErrorKeys, legalUrl, syncTimeText } from './messages';

describe('account messages', () => {
  it.each([
    ['auth/network-request-failed', 'account.errNetwork'],
    ['auth/too-many-requests', 'account.errTooMany'],
    ['auth/quota-exceeded', 'account.errTooMany'],
    ['auth/invalid-email', 'account.errEmail'],
    ['auth/email-already-in-use', 'account.errInUse'],
    ['auth/invalid-action-code', 'account.errGeneral'],
    ['', 'account.errGeneral'],
  ])('%s shows %s', (code, key) => expect(authErrorKey(code)).toBe(key));

  it('turns guest-start failures into their alert', () => {
    expect(guestErrorKeys('tallora/guest-disabled')).toEqual({ title: 'x98.guestErrTitle', body: 'x98.guestErrBody' });
    expect(guestErrorKeys('auth/network-request-failed').body).toBe('account.errNetwork');
    expect(guestErrorKeys('auth/internal-error').body).toBe('account.errGeneral');
  });

  it('links the legal pages in Hebrew or English only, and the download page by language', () => {
    expect(legalUrl('privacy', 'he')).toMatch(/\/privacy\?lang=he$/);
    expect(legalUrl('terms', 'ja')).toMatch(/\/terms\?lang=en$/);
    expect(getUrl('ru')).toMatch(/\/get\/ru$/);
    expect(getUrl('fr')).toMatch(/\/get\/en$/);
  });

  it('shows the sync time as hours today, else with the day and month', () => {
    const now = new Date(2026, 2, 10, 15, 0).getTime();
    expect(syncTimeText(new Date(2026, 2, 10, 9, 5).getTime(), now)).toBe('09:05');
    expect(syncTimeText(new Date(2026, 2, 9, 23, 30).getTime(), now, 'he')).toBe('9.3 23:30');
    expect(syncTimeText(new Date(2026, 2, 9, 23, 30).getTime(), now, 'ja')).toBe('3/9 23:30');
  });
});
