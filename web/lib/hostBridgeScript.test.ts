// The bridge the host injects into its page, run here against a stand-in
// fetch: how it sends large raw bodies as parts and answers from them.
import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { describe, expect, it } from 'vitest';

const MIB = 1024 * 1024;
const SOURCE = readFileSync(resolve(__dirname, '../../src/shell/bridge_script.cpp'), 'utf8');
const SCRIPT = SOURCE.slice(SOURCE.indexOf('R"js(') + 5, SOURCE.indexOf(')js"'))
  .replace('__KEY__', JSON.stringify('k'.repeat(20)))
  .replace('__CLOUD__', JSON.stringify('https://cloud.example'));

type Sent = { url: string; headers: Record<string, string>; body: Uint8Array };
type Answer = { status: number; text: string };
type Bridge = {
  invoke(cmd: string, args?: unknown): Promise<unknown>;
  invokeRaw(cmd: string, body: Uint8Array | ArrayBuffer, headers?: Record<string, string>): Promise<unknown>;
};

// Loads the bridge into a window of its own; `answer` decides each request's reply.
function load(answer: (sent: Sent, index: number) => Answer): { bridge: Bridge; sent: Sent[] } {
  const sent: Sent[] = [];
  const win: Record<string, unknown> = {};
  win.top = win;
  const fetch = async (url: string, init: { headers: Record<string, string>; body: Uint8Array }) => {
    const s = { url, headers: init.headers, body: init.body };
    const a = answer(s, sent.push(s) - 1);
    return { status: a.status, ok: a.status >= 200 && a.status < 300, text: async () => a.text };
  };
  const location = { protocol: 'app:', origin: 'app://localhost' };
  new Function('window', 'location', 'fetch', 'crypto', SCRIPT)(win, location, fetch, globalThis.crypto);
  return { bridge: win.__TALLORA__ as Bridge, sent };
}

// Each part is taken (202) until the last request, which carries the answer.
function hostLike(total: () => number) {
  return (_s: Sent, i: number): Answer =>
    i === total() - 1 ? { status: 200, text: '"/tmp/staged.bin"' } : { status: 202, text: '' };
}

function body(n: number): Uint8Array {
  const b = new Uint8Array(n);
  for (let i = 0; i < n; i++) b[i] = (i * 131 + (i >> 11)) & 255;
  return b;
}

describe('large raw bodies', () => {
  it.each([
    // size, requests
    [5, 1],
    [2 * MIB, 1],
    [2 * MIB + 1, 3],
    [3 * MIB + 5, 4],
    [10 * MIB, 8],
    [10 * MIB + 7, 8],
    [40 * MIB, 8],
  ])('sends %i bytes as %i request(s) that add up to the body', async (size, requests) => {
    let count = 0;
    const { bridge, sent } = load((s, i) => hostLike(() => count)(s, i));
    const b = body(size);
    count = requests;
    expect(await bridge.invokeRaw('drag_temp', b, { 'x-name': 'a.bin' })).toBe('/tmp/staged.bin');
    expect(sent).toHaveLength(requests);
    const joined = new Uint8Array(size);
    let at = 0;
    for (const [k, s] of sent.entries()) {
      expect(s.url).toBe('ipc://localhost/drag_temp');
      expect(s.headers['x-name']).toBe('a.bin');
      expect(s.headers['x-invoke-key']).toBe('k'.repeat(20));
      expect(s.headers['content-type']).toBe('application/octet-stream');
      expect(s.headers['x-body-length']).toBe(String(s.body.byteLength));
      if (requests === 1) {
        expect(s.headers['x-upload-id']).toBeUndefined();
      } else {
        expect(s.headers['x-upload-part']).toBe(String(k));
        expect(s.headers['x-upload-count']).toBe(String(requests));
        expect(s.headers['x-upload-length']).toBe(String(size));
        // Every part but the last has the same length, as the host expects.
        if (k < requests - 1) expect(s.body.byteLength).toBe(Math.ceil(size / requests));
        expect(s.body.byteLength).toBeGreaterThanOrEqual(MIB / 2);
      }
      joined.set(s.body, at);
      at += s.body.byteLength;
    }
    expect(at).toBe(size);
    // Element by element the matcher would take minutes on 40 MiB.
    let differs = -1;
    for (let i = 0; i < size && differs < 0; i++) if (joined[i] !== b[i]) differs = i;
    expect(differs).toBe(-1);
  });

  it('names each upload by a fresh random id shared by its parts', async () => {
    const { bridge, sent } = load((s) =>
      s.headers['x-upload-part'] === '2' ? { status: 200, text: 'null' } : { status: 202, text: '' },
    );
    await bridge.invokeRaw('drag_temp', body(2 * MIB + 10), {});
    await bridge.invokeRaw('drag_temp', body(2 * MIB + 10).buffer as ArrayBuffer, {});
    const ids = sent.map((s) => s.headers['x-upload-id']);
    expect(ids[0]).toMatch(/^[0-9a-f]{32}$/);
    expect(new Set(ids.slice(0, 3)).size).toBe(1);
    expect(new Set(ids.slice(3)).size).toBe(1);
    expect(ids[3]).not.toBe(ids[0]);
  });

  it('answers with the one reply that is not a taken part, wherever it comes', async () => {
    const { bridge } = load((_s, i) => (i === 1 ? { status: 200, text: '{"done":true}' } : { status: 202, text: '' }));
    expect(await bridge.invokeRaw('cloud_write', body(3 * MIB), { 'x-path': 'a' })).toEqual({ done: true });
  });

  it("fails the command with a failing part's error", async () => {
    const { bridge } = load((_s, i) =>
      i === 2
        ? { status: 400, text: JSON.stringify("cannot read the request of command `drag_temp`: the upload's part 2 came twice") }
        : i === 3
          ? { status: 200, text: 'null' }
          : { status: 202, text: '' },
    );
    await expect(bridge.invokeRaw('drag_temp', body(4 * MIB), {})).rejects.toBe(
      "cannot read the request of command `drag_temp`: the upload's part 2 came twice",
    );
  });

  it('keeps small raw bodies and JSON commands as one request, their failures as they are', async () => {
    const { bridge, sent } = load(() => ({ status: 400, text: JSON.stringify('bad name') }));
    await expect(bridge.invokeRaw('drag_temp', body(MIB), {})).rejects.toBe('bad name');
    await expect(bridge.invoke('take_links')).rejects.toBe('bad name');
    expect(sent).toHaveLength(2);
    expect(sent[1].headers['content-type']).toBe('application/json');
    expect(sent.every((s) => s.headers['x-upload-id'] === undefined)).toBe(true);
  });
});
