import { afterEach, describe, expect, it } from 'vitest';
import { hasHost, invoke } from './host';

describe('host calls', () => {
  afterEach(() => {
    delete (window as unknown as Record<string, unknown>).__TALLORA__;
  });
  it('answer null in a plain browser', async () => {
    expect(hasHost()).toBe(false);
    expect(await invoke('take_links')).toBeNull();
  });
  it.each([
    ['an answer', async () => ['x'], ['x']],
    ['a failure', async () => { throw new Error('no'); }, null],
    ['undefined', async () => undefined, null],
  ])('forward to the host and turn %s into a value or null', async (_n, impl, want) => {
    (window as unknown as Record<string, unknown>).__TALLORA__ = { invoke: impl };
    expect(hasHost()).toBe(true);
    expect(await invoke('take_links')).toEqual(want);
  });
});
