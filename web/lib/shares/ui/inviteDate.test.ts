import { describe, expect, it } from 'vitest';
import { inviteDate } from './invitePlan';

describe('invitation expiry', () => {
  it.each([
    ['he', '7.3 09:05'], ['en', '3/7 09:05'], ['ru', '07.03 09:05'], ['es', '7/3 09:05'], ['zh', '3/7 09:05'],
  ])('in %s reads %s', (lang, want) => expect(inviteDate(new Date(2026, 2, 7, 9, 5).getTime(), lang)).toBe(want));
});
