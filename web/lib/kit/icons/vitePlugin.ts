// Build-time source of the icon glyphs: the page imports "virtual:tallora-icons" and gets
// the path data of the listed names only, read from the installed icon packages.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import type { IconShape, ShapeAttrs, ShapeTag } from './svgShapes';

const TAGS = new Set<string>(['path', 'circle', 'ellipse', 'rect']);
// Attributes that draw; ids, classes and names are dropped.
const KEEP = new Set([
  'd', 'cx', 'cy', 'r', 'rx', 'ry', 'x', 'y', 'width', 'height', 'transform',
  'fill', 'fill-rule', 'clip-rule', 'stroke', 'stroke-width', 'stroke-linecap', 'stroke-linejoin', 'stroke-miterlimit',
]);

function attrsOf(text: string): Record<string, string> {
  const out: Record<string, string> = {};
  for (const m of text.matchAll(/([a-zA-Z_:][\w:.-]*)\s*=\s*"([^"]*)"/g)) out[m[1]] = m[2];
  return out;
}

/** Reads one icon file; throws on anything it cannot draw faithfully. */
export function parseIconSvg(svg: string, name = 'icon'): IconShape {
  const root = /<svg\b([^>]*)>/.exec(svg);
  if (!root) throw new Error(`${name}: no <svg> element`);
  const vb = (attrsOf(root[1]).viewBox ?? '').trim().split(/[\s,]+/).map(Number);
  if (vb.length !== 4 || vb.some((n) => !Number.isFinite(n)) || vb[0] !== 0 || vb[1] !== 0) throw new Error(`${name}: unusable viewBox`);
  const shapes: [ShapeTag, ShapeAttrs][] = [];
  const body = svg.slice(root.index + root[0].length);
  for (const m of body.matchAll(/<\s*(\/?)([a-zA-Z]+)\b([^>]*?)\/?>/g)) {
    const [, closing, tag, rest] = m;
    if (closing || tag === 'svg' || tag === 'title') continue;
    if (!TAGS.has(tag)) throw new Error(`${name}: unsupported <${tag}>`);
    const all = attrsOf(rest);
    const kept: Record<string, string> = {};
    for (const [k, v] of Object.entries(all)) {
      if (!KEEP.has(k)) continue;
      kept[k] = k === 'stroke-width' ? v.replace(/px$/, '') : v;
    }
    // Classes stand for a stylesheet the package ships with its own loader.
    const cls = all.class ?? '';
    if (/\bionicon-fill-none\b/.test(cls)) kept.fill = 'none';
    if (/\bionicon-stroke-width\b/.test(cls)) kept['stroke-width'] = '32';
    shapes.push([tag as ShapeTag, kept]);
  }
  if (shapes.length === 0) throw new Error(`${name}: nothing to draw`);
  return { box: [vb[2], vb[3]], shapes };
}

export const ICON_MODULE = 'virtual:tallora-icons';
const RESOLVED = '\0' + ICON_MODULE;
const NAMES_FILE = 'lib/kit/icons/iconNames.ts';

/** The quoted names of one exported list in the names file. */
export function listedNames(source: string, list: string): string[] {
  const m = new RegExp(`export const ${list}\\s*=\\s*\\[([\\s\\S]*?)\\]\\s*as const`).exec(source);
  if (!m) throw new Error(`${NAMES_FILE}: no ${list}`);
  return [...m[1].matchAll(/'([^']+)'/g)].map((x) => x[1]);
}

/** Every listed glyph, read from its package; a missing file fails the build. */
export function loadIconShapes(webRoot: string): Record<string, IconShape> {
  const source = readFileSync(join(webRoot, NAMES_FILE), 'utf8');
  const out: Record<string, IconShape> = {};
  const sets: [string, string][] = [
    ['ION_NAMES', 'node_modules/ionicons/dist/svg'],
    ['MDI_NAMES', 'node_modules/@mdi/svg/svg'],
  ];
  for (const [list, dir] of sets) {
    for (const name of listedNames(source, list)) {
      if (out[name]) throw new Error(`${NAMES_FILE}: ${name} is listed twice`);
      out[name] = parseIconSvg(readFileSync(join(webRoot, dir, name + '.svg'), 'utf8'), name);
    }
  }
  return out;
}

export function iconsPlugin() {
  let root = process.cwd();
  return {
    name: 'tallora-icons',
    configResolved(config: { root: string }) {
      root = config.root;
    },
    resolveId(id: string) {
      return id === ICON_MODULE ? RESOLVED : null;
    },
    load(this: { addWatchFile?: (f: string) => void }, id: string) {
      if (id !== RESOLVED) return null;
      this.addWatchFile?.(join(root, NAMES_FILE));
      return 'export default ' + JSON.stringify(loadIconShapes(root)) + ';';
    },
  };
}
