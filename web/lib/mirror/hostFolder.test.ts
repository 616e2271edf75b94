import { describe, expect, it } from 'vitest';
import { hostFolder, NfcNames, type HostCalls } from './hostFolder';

function fakeHost(tree: { path: string; dir: boolean; size: number }[]) {
  const calls: [string, unknown, unknown?][] = [];
  const host: HostCalls = {
    invoke: async <T,>(cmd: string, args?: Record<string, unknown>) => {
      calls.push([cmd, args]);
      if (cmd === 'cloud_tree') return tree as T;
      if (cmd === 'cloud_read') return btoa('%PDF-x') as T;
      if (cmd === 'cloud_write_text') return true as T;
      return null;
    },
    invokeRaw: async <T,>(cmd: string, body: Uint8Array, headers: Record<string, string>) => {
      calls.push([cmd, headers, body.length]);
      return 'ok' as T;
    },
    readBytes: async (hash) => (hash === 'h1' ? new Uint8Array([1, 2, 3]) : null),
  };
  return { host, calls };
}

describe('the folder through the host', () => {
  it('puts names into NFC, numbers names that become equal, and sends the names on disk back', async () => {
    const decomposed = 'Cafe\u0301';
    const { host, calls } = fakeHost([
      { path: decomposed, dir: true, size: 0 },
      { path: 'Caf\u00e9', dir: true, size: 0 },
      { path: decomposed + '/a.pdf', dir: false, size: 3 },
    ]);
    const f = hostFolder(host);
    const list = (await f.tree())!;
    expect(list.map((e) => e.path).sort()).toEqual(['Caf\u00e9', 'Caf\u00e9 (2)', expect.stringMatching(/^Caf\u00e9( \(2\))?\/a\.pdf$/)].sort());
    const mapped = list.find((e) => e.path.endsWith('/a.pdf'))!.path;
    await f.move(mapped, 'Other/a.pdf');
    expect(calls.at(-1)).toEqual(['cloud_move', { from: decomposed + '/a.pdf', to: 'Other/a.pdf' }]);
  });

  it('writes raw bytes with an encoded path and "x-new" for creations; bytes not here answer "missing"', async () => {
    const { host, calls } = fakeHost([]);
    const f = hostFolder(host);
    await f.tree();
    expect(await f.writeFile('Bills/€ 1.pdf', 'h1', 'pdf', true)).toBe('ok');
    expect(calls.at(-1)).toEqual(['cloud_write', { 'x-path': 'Bills%2F%E2%82%AC%201.pdf', 'x-new': '1' }, 3]);
    expect(await f.writeFile('Bills/b.pdf', 'nope', 'pdf', false)).toBe('missing');
    expect(calls.at(-1)![0]).toBe('cloud_write');
  });

  it('sends text paths only below the side folder, and nothing once stale', async () => {
    const { host, calls } = fakeHost([]);
    let alive = true;
    const f = hostFolder(host, () => alive);
    expect(await f.writeText('docs/a.txt', 'x')).toBe(false);
    expect(calls).toEqual([]);
    expect(await f.writeText('.tallora/owner.json', '{}')).toBe(true);
    alive = false;
    await expect(f.tree()).rejects.toThrow('stale');
  });

  it('keeps unknown tails as they are', () => {
    const n = new NfcNames();
    n.load([{ path: 'A', dir: true, size: 0 }]);
    expect(n.rawPath('A/new/x.pdf')).toBe('A/new/x.pdf');
  });
});
