// Build step for reading scans: makes the OCR page (the engine's page-side script inline, its worker
// code as text) and puts it, the gzipped engine and the gzipped trained data into the build under
// content-hashed names. The interface learns the names from the "virtual:tallora-ocr" module.
import { createHash } from 'node:crypto';
import { existsSync, readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import type { Plugin } from 'vite';

export const OCR_FAKE_BASE = 'https://ocr.tallora.invalid/';
export const OCR_LANGS = ['eng', 'heb', 'ara', 'rus'] as const;
const TESSDATA_DIRS = ['/usr/share/tesseract-ocr/5/tessdata', '/usr/share/tesseract-ocr/4.00/tessdata', '/usr/share/tessdata'];
const OUT = 'assets/assets/ocr/';
const VIRTUAL = 'virtual:tallora-ocr';

const POLICY =
  "default-src 'none'; script-src 'unsafe-inline' 'wasm-unsafe-eval' blob:; worker-src blob:; child-src blob:; connect-src blob: data:; img-src blob: data:; style-src 'unsafe-inline'; font-src 'none'; media-src 'none'; object-src 'none'; frame-src 'none'; form-action 'none'; base-uri 'none'";

const here = dirname(fileURLToPath(import.meta.url));
const modules = join(here, '../../../node_modules');

// "</script" inside inline code would end the element early.
const inlineSafe = (js: string) => js.replace(/<\/(script)/gi, '<\\/$1');

export function ocrPageHtml(): string {
  const lib = readFileSync(join(modules, 'tesseract.js/dist/tesseract.min.js'), 'utf8');
  const workerCode = readFileSync(join(modules, 'tesseract.js/dist/worker.min.js'), 'utf8');
  const own = readFileSync(join(here, 'ocrFrame.js'), 'utf8').replace('= __FAKE__;', () => '= ' + JSON.stringify(OCR_FAKE_BASE) + ';').replace('= __WORKER_CODE__;', () => '= ' + JSON.stringify(workerCode) + ';');
  return [
    '<!doctype html><html><head><meta charset="utf-8">',
    '<meta name="viewport" content="width=device-width,initial-scale=1">',
    `<meta http-equiv="Content-Security-Policy" content="${POLICY}">`,
    '<style>html,body{margin:0;background:#fff}</style></head><body>',
    `<script>${inlineSafe(lib)}</script>`,
    `<script>${inlineSafe(own)}</script>`,
    '</body></html>',
  ].join('');
}

export function tessdataDir(): string | null {
  return TESSDATA_DIRS.find((d) => existsSync(join(d, 'eng.traineddata'))) ?? null;
}

interface Asset {
  name: string;
  file: string;
  bytes: Uint8Array;
}

const hashed = (base: string, ext: string, bytes: Uint8Array) => `${OUT}${base}-${createHash('sha256').update(bytes).digest('hex').slice(0, 12)}${ext}`;

function buildAssets(): Asset[] {
  const out: Asset[] = [];
  const html = new TextEncoder().encode(ocrPageHtml());
  out.push({ name: 'html', file: hashed('ocr', '.html', html), bytes: html });
  const core = gzipSync(readFileSync(join(modules, 'tesseract.js-core/tesseract-core-simd-lstm.wasm.js')), { level: 9 });
  out.push({ name: 'core', file: hashed('core', '.js.gz', core), bytes: core });
  const dir = tessdataDir();
  for (const code of OCR_LANGS) {
    const path = dir ? join(dir, `${code}.traineddata`) : '';
    if (!path || !existsSync(path)) continue;
    const gz = gzipSync(readFileSync(path), { level: 9 });
    out.push({ name: 'lang:' + code, file: hashed(code, '.traineddata.gz', gz), bytes: gz });
  }
  return out;
}

export function ocrAssetsPlugin(): Plugin {
  let assets: Asset[] | null = null;
  const all = () => (assets ??= buildAssets());
  return {
    name: 'tallora-ocr-assets',
    resolveId: (id) => (id === VIRTUAL ? '\0' + VIRTUAL : null),
    load(id) {
      if (id !== '\0' + VIRTUAL) return null;
      const map = Object.fromEntries(all().map((a) => ['/' + a.file, a.name]).map(([f, n]) => [n, f]));
      return `export const TESS_ASSETS = ${JSON.stringify(map)};\nexport const TESS_FAKE = ${JSON.stringify(OCR_FAKE_BASE)};\n`;
    },
    generateBundle() {
      for (const a of all()) this.emitFile({ type: 'asset', fileName: a.file, source: a.bytes });
    },
  };
}
