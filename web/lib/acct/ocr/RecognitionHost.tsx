// Connects bookkeeping's background reading to this program: starts the engine for the signed-in
// user, reads a PDF's own text layer first and otherwise OCRs its page images, keeps the OCR frame
// mounted, and syncs the ledger with the cloud now and then.
import { useEffect, useRef, useState, type ComponentType } from 'react';
import { deviceId as pageDeviceId } from '../../account';
import { ensureLocal } from '../../files/ensure';
import { getFiles } from '../../files/store';
import { placeRecognition, setRecognitionQueue } from '../acctUi';
import { useAccount } from '../../router/account';
import { cloudLedgerTransport, onLedgerCloudNudge, syncAcctSideCloud, useLedgerCloudReady } from '../../mirror/side';
import { useStore } from '../../store/store';
import type { AppState } from '../../store/types';
import { acctCores, acctOf, isGeneralSupplier } from '../cores';
import { docTextOf, hasTextLayer, linesFromItems, type DocTextIn, type TextItem } from '../docText';
import type { LedgerTransport } from '../ledger';
import type { RecognitionJob } from '../queue';
import { configureRecognition, enqueueDoc, onRecognized, recognitionForeground, setTextProvider, startRecognition, stopRecognition, syncLedger } from '../recognition';
import type { RecogCore } from '../recognize';
import { hiddenClasses, setupOf, setupProfile, userClassesOf } from '../side';
import { ocrAvailable, ocrImage, scriptsFor } from './engine';
import { TesseractHost } from './TesseractHost';

export const OCR_SIDE = 2000;
export const SYNC_THROTTLE_MS = 60_000;
export const SYNC_PERIOD_MS = 300_000;
export const SYNC_RETRY_MS = 3_000;

/** The viewer page's invisible users (a text layer reader and a page renderer), supplied by the files part. */
export interface PdfTextHostLike {
  uri: string;
  maxPages?: number;
  from?: number;
  onPage?: (index: number, page: { it: TextItem[] } | null) => void;
  onEnd: (r: { ok: true; pages: number; total?: number } | { ok: false; code: string }) => void;
}
export interface PdfThumbsHostLike {
  uri: string;
  maxSide?: number;
  onPage?: (index: number, image: { b64: string } | null) => void;
  onEnd: (r: { ok: true; pages: number } | { ok: false; code: string }) => void;
}
let pdfHosts: { Text: ComponentType<PdfTextHostLike>; Thumbs: ComponentType<PdfThumbsHostLike> } | null = null;
export function setPdfHosts(next: typeof pdfHosts): void {
  pdfHosts = next;
}

/** Where the ledger's cloud copy is reached: the cloud folder's side folder (tests put in their own). */
interface LedgerCloud {
  transport: (uid: string) => LedgerTransport | null;
  side: (uid: string) => Promise<unknown>;
  onNudge: (fn: () => void) => () => void;
}
let cloud: LedgerCloud = { transport: cloudLedgerTransport, side: syncAcctSideCloud, onNudge: onLedgerCloudNudge };
export function setLedgerCloud(next: Partial<LedgerCloud> | null): void {
  cloud = { transport: cloudLedgerTransport, side: syncAcctSideCloud, onNudge: onLedgerCloudNudge, ...(next ?? {}) };
}

export function isPdfJob(job: Pick<RecognitionJob, 'mime' | 'name'>): boolean {
  const name = String(job.name ?? '').toLowerCase();
  if (job.mime === 'application/pdf' || name.endsWith('.pdf')) return true;
  return !job.mime && !/\.(?:jpe?g|png|heic|webp)$/.test(name);
}

function coresOf(s: AppState): RecogCore[] {
  return acctCores(s).map((c) => {
    const a = acctOf(c)!;
    const setup = setupOf(c.id) as Record<string, unknown>;
    return {
      coreId: c.id, year: String(a.year), mode: a.mode, period: a.period, ...(a.start && a.start !== 1 ? { fiscalStart: [a.start, 1] as [number, number] } : {}),
      bizName: (setup.bizName as string) || undefined, bizNo: (setup.bizNo as string) || undefined, familyName: (setup.familyName as string) || undefined,
      currency: a.currency, country: a.country, nameAdd: a.nameAdd,
    } as RecogCore;
  });
}

interface TextRun {
  id: string;
  job: RecognitionJob;
  maxPages: number;
  step: 'text' | 'render' | 'ocr';
  pages: (TextItem[] | null)[];
  total: number | null;
  images: Promise<string | null>[];
  resolve: (d: DocTextIn) => void;
  reject: (e: Error) => void;
}

let runSeq = 0;
// What the user's drop said about each queued document, for this page run.
const hints = new Map<string, 'bank' | 'card' | null>();

export function RecognitionHost() {
  const { ready, state, lang } = useStore();
  const account = useAccount();
  const uid = account?.uid ?? null;
  const stateRef = useRef(state);
  stateRef.current = state;
  const langRef = useRef(lang);
  langRef.current = lang;
  const [run, setRun] = useState<TextRun | null>(null);
  const runRef = useRef<TextRun | null>(null);
  runRef.current = run;

  // Engine life for the signed-in user.
  useEffect(() => {
    if (!ready || !uid) return;
    const s = () => stateRef.current;
    const country = () => {
      const first = acctCores(s())[0];
      return ((first && (setupOf(first.id) as Record<string, unknown>).country) as string) || (first ? acctOf(first)?.country : null) || null;
    };
    configureRecognition({
      cores: () => coresOf(s()),
      userClasses: () => acctCores(s()).flatMap((c) => userClassesOf(c.id)) as never,
      hiddenClass: (coreId, classId) => hiddenClasses(coreId).has(classId),
      country,
      suppliers: () => {
        const cores = new Set(acctCores(s()).map((c) => c.id));
        const lists = new Map((s().categories ?? []).map((l) => [l.id, l]));
        const cards = (s().folders ?? [])
          .filter((f) => f.acctKind === 'supplier' && !isGeneralSupplier(f) && !f.deletedAt)
          .map((f) => ({ id: f.id, name: f.name, coreId: (lists.get(f.categoryId) as { coreId?: string } | undefined)?.coreId, ...(f as Record<string, unknown>) }))
          .filter((f) => !f.coreId || cores.has(f.coreId as string));
        return { cards: cards as never };
      },
      profile: (coreId) => setupProfile(coreId),
      // The user's own drop on the bank or cards list says what the document is.
      hint: (job) => {
        const given = hints.get(job.fileId);
        if (given !== undefined) return given;
        const card = getFiles().cards[job.cardId];
        const key = card?.place ? (s().categories ?? []).find((l) => l.id === card.place!.list)?.acctKey : undefined;
        return key === 'bank' ? 'bank' : key === 'cards' ? 'card' : null;
      },
      out: (job) => {
        const card = getFiles().cards[job.cardId] as (ReturnType<typeof getFiles>['cards'][string] & { outAcct?: boolean; idCore?: string; idState?: string }) | undefined;
        return !!card && (!!card.outAcct || (!card.idCore && card.idState !== 'pending'));
      },
      view: (v) => v,
    });
    setTextProvider(provide);
    void startRecognition(pageDeviceId(), uid).catch(() => undefined);
    const onVisible = () => {
      if (document.visibilityState === 'visible') recognitionForeground();
    };
    document.addEventListener('visibilitychange', onVisible);
    return () => {
      document.removeEventListener('visibilitychange', onVisible);
      setTextProvider(null);
      runRef.current?.reject(new Error('background'));
      setRun(null);
      void stopRecognition(uid);
    };
    // provide reads refs only.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [ready, uid]);

  // The bookkeeping logic hands documents to the queue and places them once read.
  useEffect(() => {
    if (!ready || !uid) return;
    const unqueue = setRecognitionQueue((j) => {
      const card = getFiles().cards[j.fileId];
      const file = card?.files?.[0];
      if (!card || !file) return false;
      const key = card.place ? (stateRef.current.categories ?? []).find((l) => l.id === card.place!.list)?.acctKey : undefined;
      const dropped = j.source === 'drop' ? (key === 'bank' ? 'bank' : key === 'cards' ? 'card' : null) : null;
      hints.set(j.fileId, j.hint === 'bank' ? 'bank' : j.hint === 'cards' ? 'card' : dropped);
      void enqueueDoc({ fileId: j.fileId, cardId: card.id, uri: '', name: file.name, mime: 'application/pdf', hash: file.hash, addedAt: card.createdAt ?? new Date().toISOString(), ...(j.coreId ? { target: j.coreId } : {}) });
      return true;
    });
    const unplace = onRecognized((result, job) => placeRecognition(result as never, { fileId: job.fileId, ...(job.target ? { coreId: job.target } : {}) }));
    return () => {
      unqueue();
      unplace();
    };
  }, [ready, uid]);

  // Ledger cloud sync: at most once a minute, every five minutes, soon again after an incomplete pass.
  const coreKey = acctCores(state).map((c) => c.id).sort().join(',');
  const cloudReady = useLedgerCloudReady();
  useEffect(() => {
    if (!ready || !uid || !cloudReady) return;
    let last = 0;
    let timer: ReturnType<typeof setTimeout> | null = null;
    let stopped = false;
    const pass = async () => {
      if (stopped || Date.now() - last < SYNC_THROTTLE_MS) return;
      last = Date.now();
      const t = cloud.transport(uid);
      if (!t) {
        last = 0;
        return;
      }
      try {
        const res = await syncLedger(t, uid, { cores: coreKey ? coreKey.split(',') : [] });
        if (!res) {
          last = 0;
          if (!stopped) timer = setTimeout(pass, SYNC_RETRY_MS);
          return;
        }
        await cloud.side(uid);
      } catch {
        last = 0;
      }
    };
    void pass();
    const every = setInterval(pass, SYNC_PERIOD_MS);
    const unnudge = cloud.onNudge(() => void pass());
    return () => {
      stopped = true;
      clearInterval(every);
      unnudge();
      if (timer) clearTimeout(timer);
    };
  }, [ready, uid, coreKey, cloudReady]);

  function ocrAll(uris: string[]): Promise<DocTextIn> {
    const scripts = scriptsFor(stateRef.current && (acctCores(stateRef.current)[0] ? acctOf(acctCores(stateRef.current)[0])?.country : null), langRef.current);
    return (async () => {
      const pages: string[][] = [];
      let engine: string | undefined;
      for (const u of uris) {
        const r = await ocrImage(u, scripts).catch(() => null);
        pages.push(r?.lines ?? []);
        if (r) engine = r.engine + (r.partial ? '-partial' : '');
      }
      return docTextOf(pages, engine ? 'ocr' : 'none', engine, uris.length);
    })();
  }

  // A stored job's address may be from an earlier run of the page: the card's bytes get a fresh one.
  async function provide(queued: RecognitionJob, maxPages: number): Promise<DocTextIn> {
    const card = getFiles().cards[queued.cardId];
    const local = card ? await ensureLocal(card).catch(() => null) : null;
    const job = local ? { ...queued, uri: local.uri } : queued;
    if (!job.uri) throw new Error('text:missing');
    return readText(job, maxPages);
  }

  function readText(job: RecognitionJob, maxPages: number): Promise<DocTextIn> {
    if (!isPdfJob(job)) return ocrAll([job.uri]);
    if (runRef.current) runRef.current.reject(new Error('background'));
    return new Promise<DocTextIn>((resolve, reject) => {
      const r: TextRun = {
        id: Date.now().toString(36) + (runSeq++).toString(36), job, maxPages, step: 'text', pages: [], total: null, images: [],
        resolve: (d) => {
          if (runRef.current === r) setRun(null);
          resolve(d);
        },
        reject: (e) => {
          if (runRef.current === r) setRun(null);
          reject(e);
        },
      };
      if (!pdfHosts) return reject(new Error('text:libs'));
      runRef.current = r;
      setRun(r);
    });
  }

  const onTextEnd = (r: TextRun, end: Parameters<PdfTextHostLike['onEnd']>[0]) => {
    if (runRef.current !== r) return;
    if (!end.ok) return r.reject(new Error('text:' + end.code));
    const total = end.total || end.pages || r.pages.length;
    const doc = docTextOf(r.pages.map((it) => (it ? linesFromItems(it) : [])), 'pdf', undefined, total);
    if (hasTextLayer(doc) || !ocrAvailable()) return r.resolve(hasTextLayer(doc) ? doc : { ...doc, src: 'none' });
    const next = { ...r, step: 'render' as const, total, images: [] };
    runRef.current = next;
    setRun(next);
  };

  const finishRender = (r: TextRun, count: number) => {
    if (runRef.current !== r || r.step !== 'render') return;
    const next = { ...r, step: 'ocr' as const };
    runRef.current = next;
    setRun(next);
    const kept = r.images.slice(0, count);
    void Promise.all(kept).then(async (uris) => {
      const doc = await ocrAll(uris.filter((u): u is string => !!u));
      if (runRef.current !== next) return;
      next.resolve({ ...doc, pagesTotal: r.total ?? count });
    }, (e) => next.reject(e instanceof Error ? e : new Error(String(e))));
  };

  const Text = pdfHosts?.Text;
  const Thumbs = pdfHosts?.Thumbs;
  return (
    <>
      <TesseractHost />
      {run && run.step === 'text' && Text ? (
        <Text
          key={`${run.id}:${run.maxPages}`}
          uri={run.job.uri}
          maxPages={run.maxPages}
          onPage={(i, p) => {
            run.pages[i] = p ? p.it : null;
          }}
          onEnd={(e) => onTextEnd(run, e)}
        />
      ) : null}
      {run && run.step === 'render' && Thumbs ? (
        <Thumbs
          key={run.id}
          uri={run.job.uri}
          maxSide={OCR_SIDE}
          onPage={(i, img) => {
            if (i >= run.maxPages) return;
            run.images[i] = Promise.resolve(img ? 'data:image/jpeg;base64,' + img.b64 : null);
            if (run.images.filter((x) => x).length >= run.maxPages) finishRender(run, run.maxPages);
          }}
          onEnd={(e) => finishRender(run, Math.min(run.maxPages, e.ok ? e.pages : run.images.length))}
        />
      ) : null}
    </>
  );
}
