import { describe, expect, it } from 'vitest';
import { DropChain, type DropEntry } from './dropChain';

function setup() {
  const queue: (() => void)[] = [];
  const chain = new DropChain((fn) => queue.push(fn));
  const log: string[] = [];
  const make = (name: string, parent: DropEntry | null = null): DropEntry & { hidden: boolean } => {
    const e = { parent, holds: 0, hidden: false, close: () => { log.push(`close ${name}`); chain.closed(e); }, hide: (h: boolean) => { e.hidden = h; } };
    return e;
  };
  const flush = () => { while (queue.length) queue.shift()!(); };
  return { chain, make, log, flush };
}

describe('one drop-down chain', () => {
  it('opening a second top-level drop-down closes the first', () => {
    const { chain, make, log } = setup();
    const a = make('a'); const b = make('b');
    chain.opened(a); chain.opened(b);
    expect(log).toEqual(['close a']);
    expect([...chain.open]).toEqual([b]);
  });
  it('a nested drop-down hides its parent, and choosing in it closes both', () => {
    const { chain, make, log, flush } = setup();
    const a = make('a'); const b = make('b', a);
    chain.opened(a); chain.opened(b);
    expect(a.hidden).toBe(true);
    expect(chain.hasNested()).toBe(true);
    b.close();
    expect(a.hidden).toBe(true);
    flush();
    expect(log).toEqual(['close b', 'close a']);
    expect(chain.open.size).toBe(0);
  });
  it('a held drop-down stays until its popup goes, then closes', () => {
    const { chain, make, log, flush } = setup();
    const a = make('a'); chain.opened(a);
    const release = chain.hold(a);
    expect(a.hidden).toBe(true);
    expect(chain.hasNested()).toBe(true);
    flush(); expect(log).toEqual([]);
    release(); release();
    expect(a.holds).toBe(0);
    flush(); expect(log).toEqual(['close a']);
  });
  it('a parent with another open child is kept', () => {
    const { chain, make, log, flush } = setup();
    const a = make('a'); const b = make('b', a); const c = make('c', a);
    chain.opened(a); chain.opened(b); chain.opened(c);
    expect(log).toEqual(['close b']);
    flush();
    expect(chain.open.has(a)).toBe(true);
  });
});
