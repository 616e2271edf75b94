// Resetting all records of the account to a fresh start, undoable for a day.
import { initialState } from '../store/initial';
import type { AppState } from '../store/types';

export const RESET_HOLD_MS = 86_400_000;
export const COUNTDOWN_S = 10;

function withoutBackup(state: AppState): AppState {
  const { resetBackup: _drop, ...rest } = state;
  return rest as AppState;
}

export function restoreLeft(state: AppState, now: number): number {
  const at = Date.parse(String(state.resetBackup?.at ?? ''));
  if (!state.resetBackup || !Number.isFinite(at)) return 0;
  return Math.max(0, at + RESET_HOLD_MS - now);
}

export function resetAll(state: AppState, now: number): AppState {
  const backup = restoreLeft(state, now) > 0 && state.resetBackup
    ? state.resetBackup
    : { at: new Date(now).toISOString(), data: withoutBackup(state) };
  const fresh = initialState();
  // The account and the device's own settings stay; the records start over.
  return {
    ...fresh,
    settings: { ...fresh.settings, accountUid: state.settings.accountUid, language: state.settings.language, welcomeDone: true } as AppState['settings'],
    resetBackup: backup,
    lastResetAt: backup.at,
  };
}

export function restoreAll(state: AppState): AppState {
  const data = state.resetBackup?.data as AppState | undefined;
  if (!data || typeof data !== 'object') return state;
  return { ...withoutBackup(data), lastResetAt: state.lastResetAt };
}

export function purgeReset(state: AppState, now: number): AppState {
  return state.resetBackup && restoreLeft(state, now) <= 0 ? withoutBackup(state) : state;
}

export function formatLeft(ms: number): string {
  const total = Math.max(0, Math.ceil(ms / 1000));
  const two = (n: number) => String(n).padStart(2, '0');
  return [Math.floor(total / 3600), Math.floor((total % 3600) / 60), total % 60].map(two).join(':');
}
