// Build-time making of the document viewer page: one self-contained HTML text
// holding the PDF renderer, its worker, the CMaps, the standard fonts and the
// image decoders that work without WebAssembly (the page's policy allows none).
// The interface imports "virtual:tallora-viewer" lazily and gets VIEWER_HTML.
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';

export const VIEWER_MODULE = 'virtual:tallora-viewer';
const RESOLVED = '\0' + VIEWER_MODULE;

export const VIEWER_POLICY =
  "default-src 'none'; script-src 'unsafe-inline' blob:; worker-src blob:; style-src 'unsafe-inline'; img-src data: blob:; " +
  "font-src data: blob:; connect-src blob: data:; media-src 'none'; object-src 'none'; frame-src 'none'; child-src blob:; " +
  "form-action 'none'; base-uri 'none'";

const VIEWPORT = 'width=device-width, initial-scale=1, maximum-scale=1, minimum-scale=1, user-scalable=no';

const STYLE = [
  'html,body{margin:0;height:100%;background:#ECEEF2;overflow:hidden}',
  '#vp{position:absolute;inset:0;overflow:auto;touch-action:pan-x pan-y}',
  '#stage{padding:12px;box-sizing:border-box;transform-origin:0 0}',
  '.pg{position:relative;margin:0 auto 12px auto;background:#FFFFFF;box-shadow:0 1px 4px rgba(0,0,0,0.18);overflow:hidden}',
  '.pg canvas{position:absolute;left:0;top:0;width:100%;height:100%}',
  '#pgn{position:fixed;bottom:14px;left:50%;transform:translateX(-50%);direction:ltr;font:bold 13px sans-serif;font-variant-numeric:tabular-nums;',
  'color:#FFFFFF;background:rgba(0,0,0,0.72);padding:4px 12px;border-radius:14px;opacity:0;transition:opacity .35s;pointer-events:none}',
  '#pgn.on{opacity:1}',
].join('');

// The worker loads its JPX and JBIG2 decoders by address; here they come from
// blob addresses made inside the worker out of the embedded code.
const NOWASM_IMPORT = /`\$\{WasmImage\.#\w+\}\$\{this\._noWasmFilename\}`/;

function b64Dir(dir: string, ext: RegExp): Record<string, string> {
  const out: Record<string, string> = {};
  for (const f of readdirSync(dir).sort()) if (ext.test(f)) out[f] = readFileSync(join(dir, f)).toString('base64');
  return out;
}

/** A JSON text safe to place inside an inline script. */
function scriptJson(v: unknown): string {
  return JSON.stringify(v).replace(/</g, '\\u003c').replace(/\u2028/g, '\\u2028').replace(/\u2029/g, '\\u2029');
}

export function workerSource(webRoot: string): string {
  const pkg = join(webRoot, 'node_modules', 'pdfjs-dist');
  const worker = readFileSync(join(pkg, 'build', 'pdf.worker.min.mjs'), 'utf8');
  if (!NOWASM_IMPORT.test(worker)) throw new Error('pdf.worker.min.mjs: the decoder import was not found');
  const fallbacks: Record<string, string> = {};
  for (const f of ['openjpeg_nowasm_fallback.js', 'jbig2_nowasm_fallback.js']) fallbacks[f] = readFileSync(join(pkg, 'wasm', f), 'utf8');
  const prelude =
    'globalThis.__tlNoWasm=(function(t){var o={};for(var k in t)o[k]=URL.createObjectURL(new Blob([t[k]],{type:"text/javascript"}));return o})(' +
    JSON.stringify(fallbacks) +
    ');\n';
  return prelude + worker.replace(NOWASM_IMPORT, '(globalThis.__tlNoWasm[this._noWasmFilename]||"about:blank")');
}

/** The whole viewer page. */
export function viewerHtml(webRoot: string): string {
  const pkg = join(webRoot, 'node_modules', 'pdfjs-dist');
  const data = {
    pdf: readFileSync(join(pkg, 'build', 'pdf.min.mjs'), 'utf8'),
    worker: workerSource(webRoot),
    cmaps: b64Dir(join(pkg, 'cmaps'), /\.bcmap$/),
    fonts: b64Dir(join(pkg, 'standard_fonts'), /\.(pfb|ttf)$/),
  };
  const script = readFileSync(join(webRoot, 'lib', 'files', 'viewer', 'pageScript.js'), 'utf8');
  if (/<\/script/i.test(script)) throw new Error('pageScript.js must not hold a closing script tag');
  return (
    '<!DOCTYPE html><html><head><meta charset="utf-8">' +
    `<meta http-equiv="Content-Security-Policy" content="${VIEWER_POLICY}">` +
    `<meta name="viewport" content="${VIEWPORT}"><style>${STYLE}</style></head>` +
    '<body><div id="vp"><div id="stage"></div></div><div id="pgn"></div>' +
    `<script>window.__TL_DATA=${scriptJson(data)};</script><script>${script}</script></body></html>`
  );
}

export function viewerPlugin() {
  let root = process.cwd();
  return {
    name: 'tallora-viewer',
    configResolved(config: { root: string }) {
      root = config.root;
    },
    resolveId(id: string) {
      return id === VIEWER_MODULE ? RESOLVED : null;
    },
    load(this: { addWatchFile?: (f: string) => void }, id: string) {
      if (id !== RESOLVED) return null;
      this.addWatchFile?.(join(root, 'lib', 'files', 'viewer', 'pageScript.js'));
      return `export const VIEWER_HTML = ${JSON.stringify(viewerHtml(root))};\nexport const VIEWER_LIBS = { pdf: true };\n`;
    },
  };
}
