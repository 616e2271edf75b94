import { describe, expect, it } from 'vitest';
import { emptySide, type AcctSide } from '../acct/side';
import { acctSidePath, isLedgerShardPath, syncSideOnce, type SideFile } from './side';

describe('side files', () => {
  it.each([
    ['docs/c1/2026-12.json', true],
    ['a', true],
    ['a/b/c/d', true],
    ['a/b/c/d/e', false],
    ['.x', false],
    ['a/.x/b', false],
    ['a//b', false],
    ['', false],
    ['a:b', false],
    ['a\\b', false],
    ['x'.repeat(121), false],
    ['x'.repeat(120), true],
  ])('shard path %j valid: %s', (p, ok) => {
    expect(isLedgerShardPath(p)).toBe(ok);
  });

  it('keeps the accounting side file below the side folder', () => {
    expect(acctSidePath('ab/c')).toBe('.tallora/acct-side/u/ab_c.json');
  });

  function memFile(): SideFile & { text: string | null } {
    const f = {
      text: null as string | null,
      exists: async () => f.text !== null,
      read: async () => f.text,
      write: async (t: string) => {
        f.text = t;
        return true;
      },
    };
    return f;
  }
  const side = (setups: Record<string, unknown>, stamps: Record<string, string>): AcctSide => ({ ...emptySide(), setups: setups as AcctSide['setups'], stamps });

  it('two devices editing different keys both keep their edits; the same key in the same millisecond settles alike', async () => {
    const file = memFile();
    let a = side({ c1: { x: 1 } }, { 'setup:c1': '2026-12-01T10:00:00.000Z' });
    let b = side({ c2: { y: 2 } }, { 'setup:c2': '2026-12-01T10:00:00.000Z' });
    expect(await syncSideOnce(file, () => a, (s) => (a = s))).toBe('pushed');
    expect(await syncSideOnce(file, () => b, (s) => (b = s))).toBe('pushed');
    expect(await syncSideOnce(file, () => a, (s) => (a = s))).toBe('pulled');
    expect(Object.keys(a.setups).sort()).toEqual(['c1', 'c2']);
    expect(Object.keys(b.setups).sort()).toEqual(['c1', 'c2']);
    expect(await syncSideOnce(file, () => b, (s) => (b = s))).toBe('same');

    const at = '2026-12-02T10:00:00.000Z';
    a = { ...a, setups: { ...a.setups, c1: { x: 'aaa' } as never }, stamps: { ...a.stamps, 'setup:c1': at } };
    b = { ...b, setups: { ...b.setups, c1: { x: 'zzz' } as never }, stamps: { ...b.stamps, 'setup:c1': at } };
    await syncSideOnce(file, () => a, (s) => (a = s));
    await syncSideOnce(file, () => b, (s) => (b = s));
    await syncSideOnce(file, () => a, (s) => (a = s));
    expect(a.setups.c1).toEqual(b.setups.c1);
  });

  it('skips when the file’s state cannot be told or it is not a side file', async () => {
    const file = memFile();
    file.exists = async () => null;
    expect(await syncSideOnce(file, () => emptySide(), () => {})).toBe('skip');
    const other = memFile();
    other.text = '{"v":2}';
    expect(await syncSideOnce(other, () => emptySide(), () => {})).toBe('skip');
    expect(other.text).toBe('{"v":2}');
  });
});
