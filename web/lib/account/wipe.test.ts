import { describe, expect, it, vi } from 'vitest';
import { wipeDeviceData } from './wipe';

function fakeLs(entries: Record<string, string>): Storage {
  const m = new Map(Object.entries(entries));
  return {
    get length() { return m.size; },
    key: (i: number) => [...m.keys()][i] ?? null,
    getItem: (k: string) => m.get(k) ?? null,
    setItem: (k: string, v: string) => void m.set(k, v),
    removeItem: (k: string) => void m.delete(k),
    clear: () => m.clear(),
  } as Storage;
}

describe('wiping one account from this device', () => {
  it('removes its own things and keeps every other account\u2019s', async () => {
    vi.useFakeTimers();
    const ls = fakeLs({
      'tallora.files.v1:u1': '{}', 'tallora.files.v1:u2': '{}',
      'tallora.acct.side.v1:u1': '{}', 'tallora.acct.side.v1:u2': '{}',
      'tallora.guestBackup.g1': JSON.stringify({ uid: 'g1', into: 'u1' }),
      'tallora.guestBackup.g2': JSON.stringify({ uid: 'g2', into: 'u2' }),
      'tallora.guestBackup.u1': JSON.stringify({ uid: 'u1' }),
      'tallora.state.v1.bad.1': JSON.stringify({ settings: { accountUid: 'u1' } }),
      'tallora.state.v1.bad.2': JSON.stringify({ settings: { accountUid: 'u2' } }),
      'tallora.guestBackup.bad': '{not json',
    });
    const removed: string[] = [];
    const copies = { keep: async () => 'saved' as const, read: async () => null, remove: async (u: string) => void removed.push(u) };
    await wipeDeviceData('u1', ls, copies);
    expect(removed).toEqual(['u1']);
    const left = Array.from({ length: ls.length }, (_, i) => ls.key(i)).sort();
    expect(left).toEqual([
      'tallora.acct.side.v1:u2', 'tallora.files.v1:u2', 'tallora.guestBackup.bad', 'tallora.guestBackup.g2', 'tallora.state.v1.bad.2',
    ]);
    // A late save writes the index again: it goes too.
    ls.setItem('tallora.files.v1:u1', '{}');
    vi.advanceTimersByTime(1500);
    expect(ls.getItem('tallora.files.v1:u1')).toBeNull();
    vi.useRealTimers();
  });

  it('goes on when the local copy cannot be removed', async () => {
    const ls = fakeLs({ 'tallora.files.v1:u1': '{}' });
    const copies = { keep: async () => 'saved' as const, read: async () => null, remove: async () => { throw new Error('disk'); } };
    await wipeDeviceData('u1', ls, copies);
    expect(ls.getItem('tallora.files.v1:u1')).toBeNull();
  });
});

describe('wiping one account’s files', () => {
  it('removes the bytes only this account holds and keeps those another account names too', async () => {
    const index = (files: [string, string][]) => JSON.stringify({ cards: { c: { id: 'c', files: files.map(([hash, kind]) => ({ hash, kind })) } }, blobs: {} });
    const ls = fakeLs({
      'tallora.files.v1:u1': index([['aaa', 'pdf'], ['bbb', 'jpg']]),
      'tallora.files.v1:u2': index([['bbb', 'jpg']]),
    });
    const gone: string[] = [];
    const copies = { keep: async () => 'saved' as const, read: async () => null, remove: async () => {} };
    await wipeDeviceData('u1', ls, copies, async (h, k) => void gone.push(h + '.' + k));
    expect(gone).toEqual(['aaa.pdf']);
    expect(ls.getItem('tallora.files.v1:u2')).not.toBeNull();
  });
});
