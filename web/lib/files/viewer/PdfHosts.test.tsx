import { act, cleanup, render } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { IDLE_MS, PdfTextHost, PdfThumbsHost } from './PdfHosts';
import { setViewerLoader } from './load';

const flush = () => act(async () => {
  for (let i = 0; i < 5; i++) await Promise.resolve();
});

function frameOf(container: HTMLElement) {
  const f = container.querySelector('iframe');
  if (!f?.contentWindow) throw new Error('no frame');
  return f;
}

// Messages from the frame, as the viewer page would send them.
function fromFrame(f: HTMLIFrameElement, tlvOut: Record<string, unknown>) {
  act(() => {
    window.dispatchEvent(new MessageEvent('message', { data: { tlvOut }, source: f.contentWindow }));
  });
}

beforeEach(() => {
  setViewerLoader(async () => ({ html: '<p>viewer</p>', libs: { pdf: true } }));
  vi.stubGlobal('fetch', vi.fn(async () => new Response(new Uint8Array([37, 80, 68, 70, 45]), { status: 200 })));
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
  vi.unstubAllGlobals();
  setViewerLoader(null);
});

describe('PdfTextHost', () => {
  it.each([
    [0, -3, { tlv: 'text', maxPages: 1, from: 0 }],
    [10, 8, { tlv: 'text', maxPages: 10, from: 8 }],
    [2.6, 1.2, { tlv: 'text', maxPages: 3, from: 1 }],
  ])('maxPages %s from %s asks for %j', async (maxPages, from, want) => {
    const onEnd = vi.fn();
    const { container } = render(<PdfTextHost uri="blob:doc" maxPages={maxPages} from={from} onEnd={onEnd} />);
    await flush();
    const f = frameOf(container);
    const posted = vi.spyOn(f.contentWindow as Window, 'postMessage');
    fromFrame(f, { type: 'ready', libs: { pdf: true } });
    await flush();
    expect(posted.mock.calls.map((c) => (c[0] as { tlv: string }).tlv)).toEqual(['quiet', 'open']);
    fromFrame(f, { type: 'loaded', pages: 9 });
    expect(posted.mock.calls[2][0]).toEqual(want);
  });

  it('passes pages on and ends once', async () => {
    const onEnd = vi.fn();
    const onPage = vi.fn();
    const { container } = render(<PdfTextHost uri="blob:doc" onPage={onPage} onEnd={onEnd} />);
    await flush();
    const f = frameOf(container);
    expect(f.getAttribute('title')).toBe('text');
    expect(f.getAttribute('sandbox')).toBe('allow-scripts');
    fromFrame(f, { type: 'textPage', i: 0, n: 2, W: 400, H: 300, it: [['Hi', 1, 2, 3, 4, 0]] });
    fromFrame(f, { type: 'textPage', i: 1, n: 2, err: true, it: [] });
    fromFrame(f, { type: 'textDone', pages: 2, n: 2 });
    fromFrame(f, { type: 'error', code: 'broken' });
    expect(onPage.mock.calls).toEqual([[0, { W: 400, H: 300, it: [['Hi', 1, 2, 3, 4, 0]] }], [1, null]]);
    expect(onEnd.mock.calls).toEqual([[{ ok: true, pages: 2, total: 2 }]]);
  });

  it('a fetch answering 404 ends with "broken"', async () => {
    vi.stubGlobal('fetch', vi.fn(async () => new Response('missing', { status: 404 })));
    const onEnd = vi.fn();
    const { container } = render(<PdfTextHost uri="blob:gone" onEnd={onEnd} />);
    await flush();
    fromFrame(frameOf(container), { type: 'ready', libs: { pdf: true } });
    await flush();
    expect(onEnd.mock.calls).toEqual([[{ ok: false, code: 'broken' }]]);
  });

  it('a password-protected document ends with its code', async () => {
    const onEnd = vi.fn();
    const { container } = render(<PdfTextHost uri="blob:doc" onEnd={onEnd} />);
    await flush();
    fromFrame(frameOf(container), { type: 'error', code: 'password', detail: 'PasswordException' });
    expect(onEnd.mock.calls).toEqual([[{ ok: false, code: 'password' }]]);
  });

  it('a frame that never answers ends with "timeout"; pages closer than 30 s keep it alive', async () => {
    vi.useFakeTimers();
    const silent = vi.fn();
    render(<PdfTextHost uri="blob:doc" onEnd={silent} />);
    await flush();
    act(() => void vi.advanceTimersByTime(IDLE_MS - 1));
    expect(silent).not.toHaveBeenCalled();
    act(() => void vi.advanceTimersByTime(1));
    expect(silent.mock.calls).toEqual([[{ ok: false, code: 'timeout' }]]);
    cleanup();

    const slow = vi.fn();
    const { container } = render(<PdfTextHost uri="blob:doc" maxPages={5} onEnd={slow} />);
    await flush();
    const f = frameOf(container);
    for (let i = 0; i < 4; i++) {
      act(() => void vi.advanceTimersByTime(IDLE_MS - 1000));
      fromFrame(f, { type: 'textPage', i, n: 5, W: 1, H: 1, it: [] });
    }
    expect(slow).not.toHaveBeenCalled();
  });

  it('a missing viewer chunk, or one without its renderer, ends with "libs"', async () => {
    setViewerLoader(() => Promise.reject(new Error('chunk failed')));
    const a = vi.fn();
    render(<PdfTextHost uri="blob:doc" onEnd={a} />);
    await flush();
    expect(a.mock.calls).toEqual([[{ ok: false, code: 'libs' }]]);
    setViewerLoader(async () => ({ html: '', libs: { pdf: false } }));
    const b = vi.fn();
    render(<PdfThumbsHost uri="blob:doc" onEnd={b} />);
    await flush();
    expect(b.mock.calls).toEqual([[{ ok: false, code: 'libs' }]]);
  });

  it('ignores messages from any other window', async () => {
    const onEnd = vi.fn();
    render(<PdfTextHost uri="blob:doc" onEnd={onEnd} />);
    await flush();
    act(() => {
      window.dispatchEvent(new MessageEvent('message', { data: { tlvOut: { type: 'textDone', pages: 1, n: 1 } }, source: window }));
    });
    expect(onEnd).not.toHaveBeenCalled();
  });
});

describe('PdfThumbsHost', () => {
  it('asks for images and drops incomplete ones', async () => {
    const onEnd = vi.fn();
    const onPage = vi.fn();
    const { container } = render(<PdfThumbsHost uri="blob:doc" maxSide={900.4} onPage={onPage} onEnd={onEnd} />);
    await flush();
    const f = frameOf(container);
    expect(f.getAttribute('title')).toBe('render');
    const posted = vi.spyOn(f.contentWindow as Window, 'postMessage');
    fromFrame(f, { type: 'loaded', pages: 2 });
    expect(posted.mock.calls[0][0]).toEqual({ tlv: 'thumbs', maxSide: 900, q: 0.85 });
    fromFrame(f, { type: 'thumb', i: 0, w: 90, h: 120, b64: '/9j/' });
    fromFrame(f, { type: 'thumb', i: 1, w: 0, h: 120, b64: '/9j/' });
    fromFrame(f, { type: 'thumbsDone', pages: 2 });
    expect(onPage.mock.calls).toEqual([[0, { b64: '/9j/', w: 90, h: 120 }], [1, null]]);
    expect(onEnd.mock.calls).toEqual([[{ ok: true, pages: 2 }]]);
  });
});
