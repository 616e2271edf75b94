// Owns the hidden OCR frame: loads the OCR page into it, hands over the engine and trained data once
// per frame, then each image, and routes the answers back to the runner's jobs.
import { useEffect, useRef, useState } from 'react';
import { tessAssets, tessAssetUri } from './assets';
import { TessError, tessRunner, type TessDriver, type TessJob, type TessPage, type TessRunner } from './engine';

export const READY_MS = 20_000;
const MIN_ASSET_BYTES = 10_000;

const HIDDEN: React.CSSProperties = { position: 'fixed', left: 0, top: 0, width: 320, height: 480, border: 0, opacity: 0, pointerEvents: 'none', background: 'transparent' };

interface Waiter {
  resolve: (p: TessPage) => void;
  reject: (e: unknown) => void;
}

let pageText: Promise<string> | null = null;
/** Tests start each page load afresh. */
export function forgetOcrPage(): void {
  pageText = null;
}

async function loadPageText(): Promise<string> {
  const { assets, fake } = await tessAssets();
  const res = await fetch(assets.html ?? '').catch(() => null);
  if (!res || !res.ok) throw new TessError('fetch');
  const text = await res.text();
  if (!text.includes(fake)) throw new TessError('html', true);
  return text;
}

export function TesseractHost({ runner = tessRunner }: { runner?: TessRunner }) {
  const [frame, setFrame] = useState<{ gen: number; html: string } | null>(null);
  const ref = useRef<HTMLIFrameElement | null>(null);
  useEffect(() => {
    let alive = true;
    let gen = 0;
    let sent = new Set<string>();
    let start: { gen: number; promise: Promise<void>; resolve: () => void; reject: (e: unknown) => void } | null = null;
    let ready = false;
    let nextId = 1;
    const waiting = new Map<number, Waiter>();
    let stopped = false;

    const failAll = (e: unknown) => {
      for (const w of waiting.values()) w.reject(e);
      waiting.clear();
    };
    const ensureReady = (): Promise<void> => {
      if (ready) return Promise.resolve();
      if (start) return start.promise;
      stopped = false;
      sent = new Set();
      gen++;
      const myGen = gen;
      let resolve!: () => void;
      let reject!: (e: unknown) => void;
      const promise = new Promise<void>((a, b) => {
        resolve = a;
        reject = b;
      });
      const timer = setTimeout(() => reject(new TessError('ready')), READY_MS);
      start = { gen: myGen, promise, resolve, reject };
      promise.then(
        () => clearTimeout(timer),
        () => {
          clearTimeout(timer);
          if (start?.gen === myGen) start = null;
        },
      );
      (pageText ??= loadPageText().catch((e) => {
        pageText = null;
        throw e;
      })).then(
        (html) => {
          if (!alive || stopped || start?.gen !== myGen) return reject(new TessError('stopped'));
          setFrame({ gen: myGen, html });
        },
        (e) => reject(e),
      );
      return promise;
    };
    const win = () => ref.current?.contentWindow ?? null;
    const sendAsset = async (name: string) => {
      if (sent.has(name)) return;
      const uri = await tessAssetUri(name);
      if (!uri) throw new TessError('asset');
      const res = await fetch(uri).catch(() => null);
      if (!res || !res.ok) throw new TessError('fetch');
      const buf = await res.arrayBuffer();
      if (buf.byteLength < MIN_ASSET_BYTES) throw new TessError('asset', true);
      const w = win();
      if (!w) throw new TessError('stopped');
      w.postMessage({ tlo: 'put', name, buf }, '*', [buf]);
      sent.add(name);
    };
    const driver: TessDriver = {
      async recognize(job: TessJob) {
        await ensureReady();
        await sendAsset('core');
        for (const code of job.langs) await sendAsset('lang:' + code);
        const res = await fetch(job.uri).catch(() => null);
        const img = res && res.ok ? await res.arrayBuffer().catch(() => null) : null;
        if (!img || !img.byteLength) throw new TessError('image');
        const w = win();
        if (!w) throw new TessError('stopped');
        const id = nextId++;
        const result = new Promise<TessPage>((resolve, reject) => waiting.set(id, { resolve, reject }));
        w.postMessage({ tlo: 'put', name: 'img', buf: img }, '*', [img]);
        w.postMessage({ tlo: 'run', id, langs: job.langs.join('+'), maxSide: Math.round(job.maxSide) }, '*');
        return result;
      },
      stop() {
        stopped = true;
        start?.reject(new TessError('stopped'));
        start = null;
        ready = false;
        sent = new Set();
        failAll(new TessError('stopped'));
        if (alive) setFrame(null);
      },
    };
    const onMessage = (e: MessageEvent) => {
      const w = win();
      if (!w || e.source !== w) return;
      const m = (e.data as { tloOut?: Record<string, unknown> } | null)?.tloOut;
      if (!m || typeof m !== 'object') return;
      if (m.type === 'ready') {
        const caps = m.caps as { ok?: boolean } | undefined;
        if (!start) return;
        if (!caps?.ok) start.reject(new TessError('caps', true));
        else {
          ready = true;
          start.resolve();
          start = null;
        }
      } else if (m.type === 'result') {
        const waiter = waiting.get(Number(m.id));
        waiting.delete(Number(m.id));
        waiter?.resolve({ W: Number(m.W), H: Number(m.H), lines: Array.isArray(m.lines) ? m.lines : [] });
      } else if (m.type === 'error') {
        const err = new TessError(String(m.code ?? 'ocr'), !!m.fatal);
        if (m.id === undefined || m.id === null) failAll(err);
        else {
          const waiter = waiting.get(Number(m.id));
          waiting.delete(Number(m.id));
          waiter?.reject(err);
        }
      }
    };
    window.addEventListener('message', onMessage);
    runner.setDriver(driver);
    return () => {
      alive = false;
      window.removeEventListener('message', onMessage);
      runner.setDriver(null);
      start?.reject(new TessError('unmounted'));
      failAll(new TessError('unmounted'));
    };
  }, [runner]);
  if (!frame) return null;
  return <iframe key={frame.gen} ref={ref} title="ocr" srcDoc={frame.html} sandbox="allow-scripts" aria-hidden tabIndex={-1} style={HIDDEN} />;
}
