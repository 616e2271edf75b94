import { describe, expect, it } from 'vitest';
import { statusWord, SyncStatus } from './status';

type Step = 'off' | 'on' | 'start' | 'ok' | 'fail' | 'reached' | 'reset';
function run(steps: Step[]) {
  let t = 100;
  const s = new SyncStatus(() => t++);
  for (const x of steps) {
    if (x === 'off') s.online(false);
    else if (x === 'on') s.online(true);
    else if (x === 'start') s.start();
    else if (x === 'ok') s.done(true);
    else if (x === 'fail') s.done(false);
    else if (x === 'reached') s.reached();
    else s.reset();
  }
  return s.get();
}

describe('sync status', () => {
  it.each<[Step[], string, boolean]>([
    [[], 'synced', false],
    [['off'], 'offline', false],
    [['start', 'off'], 'offline', false],
    [['start'], 'saving', false],
    [['start', 'fail'], 'error', false],
    [['start', 'fail', 'reached'], 'synced', true],
    [['start', 'start', 'ok'], 'saving', true],
    [['start', 'ok'], 'synced', true],
    [['ok', 'ok'], 'synced', true],
    [['off', 'on'], 'synced', true],
    [['start', 'off', 'on'], 'saving', false],
    [['start', 'fail', 'reset'], 'synced', false],
  ])('%j shows %s (time set: %s)', (steps, word, timed) => {
    const s = run(steps);
    expect(statusWord(s)).toBe(word);
    expect(s.lastAt !== undefined).toBe(timed);
    expect(s.pending).toBeGreaterThanOrEqual(0);
  });
});
