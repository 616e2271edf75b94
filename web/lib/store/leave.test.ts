import { afterEach, describe, expect, it, vi } from 'vitest';
import { flushState, onLeave, setPersister, type Persister } from './persist';

const persister = (ok: boolean): Persister => ({ schedule: () => {}, flush: async () => ok, allowReplace: () => {} });

afterEach(() => setPersister(null));

describe('writes waiting for a page that goes away', () => {
  it.each([
    ['run after a written state when leaving', true, true, 1],
    ['wait when the page stays', true, false, 0],
    ['never run when the state could not be written', false, true, 0],
  ])('%s', async (_name, written, leaving, calls) => {
    setPersister(persister(written));
    const hook = vi.fn();
    const off = onLeave(hook);
    try {
      await flushState({ leaving });
      expect(hook).toHaveBeenCalledTimes(calls);
    } finally {
      off();
    }
  });

  it('a failing writer does not stop the next one', async () => {
    setPersister(persister(true));
    const second = vi.fn();
    const offs = [onLeave(() => { throw new Error('full'); }), onLeave(second)];
    await flushState({ leaving: true });
    offs.forEach((f) => f());
    expect(second).toHaveBeenCalledTimes(1);
  });
});
