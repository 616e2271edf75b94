// Recognising text in page images: a registry of OCR engines (here only the Tesseract engine of the
// OCR page is ever available), the choice of trained data, and a runner that keeps jobs in order.

import { isRtlText, linesFromItems, type TextItem } from '../docText';

export type Script = 'hebrew' | 'arabic' | 'cyrillic' | 'latin' | 'chinese' | 'japanese' | 'korean' | 'devanagari';

export const TESS_LANG: Record<string, string> = { hebrew: 'heb', arabic: 'ara', cyrillic: 'rus', latin: 'eng' };
export const TESS_SCRIPTS: Script[] = ['hebrew', 'arabic', 'cyrillic', 'latin'];
export const MIN_CONF = 20;
export const TESS_IDLE_MS = 60_000;
export const TESS_JOB_MS = 120_000;
export const TESS_FAILS = 3;
export const TESS_MAX_SIDE = 2000;

export interface OcrEngine {
  id: string;
  scripts: readonly Script[];
  available: () => boolean;
  recognize: (uri: string, scripts: readonly Script[]) => Promise<{ items?: TextItem[]; lines?: string[] } | null>;
}

export interface OcrResult {
  lines: string[];
  engine: string;
  partial: boolean;
}

export class TessError extends Error {
  code: string;
  fatal: boolean;
  constructor(code: string, fatal = false) {
    super('tesseract:' + code);
    this.code = code;
    this.fatal = fatal;
  }
}

const COUNTRY_SCRIPTS: Record<string, Script[]> = { IL: ['hebrew', 'latin'] };
const LANG_SCRIPTS: Record<string, Script> = { he: 'hebrew', ar: 'arabic', ru: 'cyrillic', zh: 'chinese', ja: 'japanese', ko: 'korean', hi: 'devanagari' };

export function scriptsFor(country: string | null | undefined, language: string | null | undefined): Script[] {
  const out: Script[] = [...(COUNTRY_SCRIPTS[String(country ?? '').toUpperCase()] ?? [])];
  const ls = LANG_SCRIPTS[String(language ?? '').slice(0, 2).toLowerCase()];
  if (ls) out.push(ls, 'latin');
  out.push('latin');
  return [...new Set(out)];
}

export function tessLangs(scripts: readonly Script[]): string[] {
  let eng = false;
  const codes: string[] = [];
  for (const s of scripts) {
    const c = TESS_LANG[s];
    if (!c) continue;
    if (c === 'eng') eng = true;
    else if (!codes.includes(c) && codes.length < 2) codes.push(c);
  }
  return eng ? [...codes, 'eng'] : codes;
}

const DIR_MARKS = /[\u200e\u200f\u202a-\u202e\u2066-\u2069\u061c]/g;
const VAT_AS_LATIN = /^n(?:["'\u05f4\u201c\u201d]{1,2})yn$/i;

export interface TessPage {
  W: number;
  H: number;
  lines: unknown[];
}

/** Words of the OCR page's result as text items sharing their line's height. */
export function itemsFromTess(result: TessPage | null | undefined, minimum = MIN_CONF, hebrew = false): TextItem[] {
  const out: TextItem[] = [];
  for (const line of result?.lines ?? []) {
    if (!Array.isArray(line) || !Array.isArray(line[4])) continue;
    const top = Number.isFinite(line[1]) ? (line[1] as number) : null;
    const bottom = Number.isFinite(line[3]) ? (line[3] as number) : null;
    for (const w of line[4] as unknown[]) {
      if (!Array.isArray(w)) continue;
      let text = String(w[0] ?? '').replace(DIR_MARKS, '').trim();
      if (hebrew && VAT_AS_LATIN.test(text)) text = '\u05de\u05e2"\u05de';
      const conf = Number.isFinite(w[5]) ? (w[5] as number) : 0;
      if (!text || conf < minimum) continue;
      const [x0, y0, x1, y1] = [w[1], w[2], w[3], w[4]] as number[];
      const t = top ?? y0;
      const b = bottom ?? y1;
      if (![x0, x1, t, b].every(Number.isFinite)) continue;
      out.push([text, x0, t, Math.max(0, x1 - x0), Math.max(0, b - t), isRtlText(text) ? 1 : 0]);
    }
  }
  return out;
}

// ---- Registry ------------------------------------------------------------------------------------

const engines: OcrEngine[] = [];

export function registerOcrEngine(engine: OcrEngine): void {
  const i = engines.findIndex((e) => e.id === engine.id);
  if (i >= 0) engines[i] = engine;
  else engines.push(engine);
}

export const ocrAvailable = () => engines.some((e) => e.available());
export const ocrEngines = () => engines.map((e) => ({ id: e.id, available: e.available() }));

function rankOf(e: OcrEngine, primary: Script): number {
  if (!e.scripts.includes(primary)) return 10;
  if (e.id === 'tesseract') return primary === 'latin' ? 3 : 0;
  return e.id === 'vision' ? 1 : 2;
}

export async function ocrImage(uri: string, scripts: readonly Script[] = ['latin']): Promise<OcrResult | null> {
  const primary = scripts[0] ?? 'latin';
  const list = engines
    .map((e, i) => ({ e, i }))
    .filter((x) => x.e.available())
    .sort((a, b) => rankOf(a.e, primary) - rankOf(b.e, primary) || a.i - b.i)
    .map((x) => x.e);
  for (const e of list) {
    const supported = e.scripts.includes(primary);
    const ask = supported ? scripts.filter((s) => e.scripts.includes(s)) : (['latin'] as Script[]);
    let res: Awaited<ReturnType<OcrEngine['recognize']>> = null;
    try {
      res = await e.recognize(uri, ask);
    } catch {
      res = null;
    }
    if (!res) continue;
    const lines = res.items?.length ? linesFromItems(res.items) : (res.lines ?? []);
    if (!lines.length && !supported) continue;
    return { lines, engine: e.id, partial: !supported };
  }
  return null;
}

// Phone engines: known by name, never present on the desktop.
registerOcrEngine({ id: 'mlkit', scripts: ['latin', 'chinese', 'japanese', 'korean', 'devanagari'], available: () => false, recognize: async () => null });
registerOcrEngine({ id: 'vision', scripts: ['latin', 'chinese', 'japanese', 'korean', 'cyrillic'], available: () => false, recognize: async () => null });

// ---- Runner --------------------------------------------------------------------------------------

export interface TessJob {
  uri: string;
  langs: string[];
  maxSide: number;
}

export interface TessDriver {
  recognize: (job: TessJob) => Promise<TessPage>;
  stop: () => void;
}

export interface TessRunner {
  setDriver: (d: TessDriver | null) => void;
  hasDriver: () => boolean;
  ready: () => boolean;
  isBroken: () => boolean;
  run: (job: TessJob) => Promise<TessPage | null>;
}

export function createTessRunner(o: { jobMs?: number; idleMs?: number; fails?: number } = {}): TessRunner {
  const jobMs = o.jobMs ?? TESS_JOB_MS;
  const idleMs = o.idleMs ?? TESS_IDLE_MS;
  const maxFails = o.fails ?? TESS_FAILS;
  let driver: TessDriver | null = null;
  let broken = false;
  let fails = 0;
  let inFlight = 0;
  let idle: ReturnType<typeof setTimeout> | null = null;
  let chain: Promise<unknown> = Promise.resolve();
  const stopIdle = () => {
    if (idle) clearTimeout(idle);
    idle = null;
  };
  const one = async (job: TessJob): Promise<TessPage | null> => {
    const d = driver;
    if (!d || broken) return null;
    stopIdle();
    inFlight++;
    let timer: ReturnType<typeof setTimeout> | null = null;
    try {
      const res = await Promise.race([
        d.recognize(job),
        new Promise<never>((_, reject) => {
          timer = setTimeout(() => reject(new TessError('timeout')), jobMs);
        }),
      ]);
      fails = 0;
      return res;
    } catch (e) {
      const err = e instanceof TessError ? e : Object.assign(new TessError((e as { code?: string })?.code ?? 'driver', !!(e as { fatal?: boolean })?.fatal), { cause: e });
      if (err.code !== 'image') {
        fails++;
        if (err.fatal || fails >= maxFails) broken = true;
        d.stop();
      }
      throw err;
    } finally {
      if (timer) clearTimeout(timer);
      inFlight--;
      if (driver === d && !broken) {
        stopIdle();
        idle = setTimeout(() => {
          if (inFlight === 0 && driver === d) d.stop();
        }, idleMs);
      }
    }
  };
  return {
    setDriver(next) {
      if (driver && driver !== next) {
        stopIdle();
        driver.stop();
      }
      driver = next;
    },
    hasDriver: () => !!driver,
    ready: () => !!driver && !broken,
    isBroken: () => broken,
    run(job) {
      const p = chain.then(() => one(job));
      chain = p.catch(() => undefined);
      return p;
    },
  };
}

export const tessRunner = createTessRunner();

export function createTessEngine(runner: TessRunner = tessRunner): OcrEngine {
  return {
    id: 'tesseract',
    scripts: TESS_SCRIPTS,
    available: () => runner.ready(),
    async recognize(uri, scripts) {
      const langs = tessLangs(scripts);
      if (!langs.length || !uri) return null;
      const res = await runner.run({ uri, langs, maxSide: TESS_MAX_SIDE });
      if (!res) return null;
      return { items: itemsFromTess(res, MIN_CONF, langs.includes('heb')) };
    },
  };
}

registerOcrEngine(createTessEngine());
