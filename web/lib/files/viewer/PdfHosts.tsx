// Invisible users of the viewer page: each mounts one hidden frame, hands it a
// document and reports page by page, ending exactly once. Text layers serve
// recognition; page images serve the page editor and OCR.
import { useEffect, useRef, useState } from 'react';
import { loadViewerPage } from './load';

export const IDLE_MS = 30_000;

export type TextItem = [text: string, x: number, y: number, w: number, h: number, rtl: 0 | 1];
export interface TextPage {
  W: number;
  H: number;
  it: TextItem[];
}
export interface PageImage {
  b64: string;
  w: number;
  h: number;
}
export type HostEnd = { ok: true; pages: number; total?: number } | { ok: false; code: string };

interface Job {
  title: 'text' | 'render';
  uri: string;
  /** The request posted once the document is open. */
  request: () => Record<string, unknown>;
  onMessage: (m: Record<string, unknown>, end: (r: HostEnd) => void) => void;
  onEnd: (r: HostEnd) => void;
}

const HIDDEN: React.CSSProperties = {
  position: 'fixed', left: 0, top: 0, width: 320, height: 480, border: 0, opacity: 0, pointerEvents: 'none',
};

function useViewerJob(job: Job) {
  const ref = useRef<HTMLIFrameElement | null>(null);
  const [html, setHtml] = useState<string | null>(null);
  const jobRef = useRef(job);
  jobRef.current = job;
  useEffect(() => {
    let ended = false;
    let opened = false;
    let timer: ReturnType<typeof setTimeout> | null = null;
    const end = (r: HostEnd) => {
      if (ended) return;
      ended = true;
      if (timer) clearTimeout(timer);
      jobRef.current.onEnd(r);
    };
    const arm = () => {
      if (timer) clearTimeout(timer);
      timer = setTimeout(() => end({ ok: false, code: 'timeout' }), IDLE_MS);
    };
    arm();
    loadViewerPage().then(
      (page) => {
        if (ended) return;
        if (!page.libs.pdf) end({ ok: false, code: 'libs' });
        else setHtml(page.html);
      },
      () => end({ ok: false, code: 'libs' }),
    );
    const onMessage = (e: MessageEvent) => {
      const win = ref.current?.contentWindow;
      if (ended || !win || e.source !== win) return;
      const m = (e.data as { tlvOut?: Record<string, unknown> } | null)?.tlvOut;
      if (!m || typeof m !== 'object') return;
      arm();
      if (m.type === 'ready') {
        if (opened) return;
        opened = true;
        void fetch(jobRef.current.uri)
          .then((res) => {
            if (!res.ok) throw new Error('status ' + res.status);
            return res.arrayBuffer();
          })
          .then(
            (buf) => {
              if (ended) return;
              win.postMessage({ tlv: 'quiet' }, '*');
              win.postMessage({ tlv: 'open', kind: 'pdf', buf }, '*', [buf]);
            },
            () => end({ ok: false, code: 'broken' }),
          );
      } else if (m.type === 'loaded') win.postMessage(jobRef.current.request(), '*');
      else if (m.type === 'error') end({ ok: false, code: String(m.code ?? 'broken') });
      else jobRef.current.onMessage(m, end);
    };
    window.addEventListener('message', onMessage);
    return () => {
      ended = true;
      if (timer) clearTimeout(timer);
      window.removeEventListener('message', onMessage);
    };
  }, []);
  if (!html) return null;
  return <iframe ref={ref} title={job.title} srcDoc={html} sandbox="allow-scripts" aria-hidden tabIndex={-1} style={HIDDEN} />;
}

export interface PdfTextHostProps {
  uri: string;
  maxPages?: number;
  from?: number;
  onPage?: (index: number, page: TextPage | null) => void;
  onEnd: (result: HostEnd) => void;
}

/** Reads the text layer of pages from … from + maxPages − 1. Key it by file and job: a new job needs a fresh host. */
export function PdfTextHost({ uri, maxPages = 10, from = 0, onPage, onEnd }: PdfTextHostProps) {
  return useViewerJob({
    title: 'text',
    uri,
    request: () => ({ tlv: 'text', maxPages: Math.max(1, Math.round(maxPages)), from: Math.max(0, Math.round(from)) }),
    onMessage: (m, end) => {
      if (m.type === 'textPage') onPage?.(Number(m.i), m.err || !Array.isArray(m.it) ? null : { W: Number(m.W) || 0, H: Number(m.H) || 0, it: m.it as TextItem[] });
      else if (m.type === 'textDone') end({ ok: true, pages: Number(m.pages) || 0, total: Number(m.n) || 0 });
    },
    onEnd,
  });
}

export interface PdfThumbsHostProps {
  uri: string;
  maxSide?: number;
  onPage?: (index: number, image: PageImage | null) => void;
  onEnd: (result: HostEnd) => void;
}

/** Renders every page as a JPEG whose longer side is maxSide pixels (200 to 2,400). */
export function PdfThumbsHost({ uri, maxSide = 1600, onPage, onEnd }: PdfThumbsHostProps) {
  return useViewerJob({
    title: 'render',
    uri,
    request: () => ({ tlv: 'thumbs', maxSide: Math.round(maxSide), q: 0.85 }),
    onMessage: (m, end) => {
      if (m.type === 'thumb') {
        const ok = !m.err && m.b64 && m.w && m.h;
        onPage?.(Number(m.i), ok ? { b64: String(m.b64), w: Number(m.w), h: Number(m.h) } : null);
      } else if (m.type === 'thumbsDone') end({ ok: true, pages: Number(m.pages) || 0 });
    },
    onEnd,
  });
}
