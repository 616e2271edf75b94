import { describe, expect, it } from 'vitest';
import { initialState } from '../store/initial';
import type { AppState } from '../store/types';
import { formatLeft, purgeReset, RESET_HOLD_MS, resetAll, restoreAll, restoreLeft } from './reset';

const now = Date.UTC(2026, 11, 1, 12);
function withData(): AppState {
  const s = initialState();
  return { ...s, settings: { ...s.settings, accountUid: 'u1', name: 'Dana' } as AppState['settings'], lastResetAt: undefined };
}

describe('reset all data', () => {
  it('starts over with a backup of everything, and takes it back keeping the reset time', () => {
    const before = withData();
    const after = resetAll(before, now);
    expect(after.settings.accountUid).toBe('u1');
    expect((after.settings as { name?: string }).name ?? '').toBe('');
    expect(after.lastResetAt).toBe(new Date(now).toISOString());
    expect(restoreLeft(after, now + 1000)).toBe(RESET_HOLD_MS - 1000);
    const back = restoreAll(after);
    expect((back.settings as { name?: string }).name).toBe('Dana');
    expect(back.resetBackup).toBeUndefined();
    expect(back.lastResetAt).toBe(after.lastResetAt);
  });

  it('a second reset inside the window keeps the first backup, never a backup of the empty state', () => {
    const first = resetAll(withData(), now);
    const second = resetAll(first, now + 3600_000);
    expect(second.resetBackup).toEqual(first.resetBackup);
    expect((restoreAll(second).settings as { name?: string }).name).toBe('Dana');
  });

  it('drops the backup once its day is over, not before', () => {
    const after = resetAll(withData(), now);
    expect(purgeReset(after, now + RESET_HOLD_MS - 1).resetBackup).toBeDefined();
    expect(purgeReset(after, now + RESET_HOLD_MS).resetBackup).toBeUndefined();
    expect(restoreLeft(withData(), now)).toBe(0);
  });

  it.each([
    [3_600_000, '01:00:00'], [1, '00:00:01'], [0, '00:00:00'], [86_399_001, '24:00:00'], [61_000, '00:01:01'], [-5, '00:00:00'],
  ])('formats %i ms as %s', (ms, text) => expect(formatLeft(ms)).toBe(text));
});
