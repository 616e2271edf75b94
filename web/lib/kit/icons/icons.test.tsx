// The icon bundle: what it carries, how glyphs are drawn, and that code never names a glyph it lacks.
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { cleanup, render } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { ION_NAMES, MDI_NAMES } from './iconNames';
import { filledName, hasIcon, Icon, ICON_SHAPES } from './Icon';
import { listedNames, loadIconShapes, parseIconSvg } from './vitePlugin';
import { canDrawIcon, TypeIcon } from '../glyphs/typeIcon';
import { TAB_INFO } from '../../router/tabs';
import { BUILTIN_GROUPS, existingListIcons, EXTRA_LIST_ICONS, LIST_TYPES, SUPPLIER_CARD } from '../../organizer/lists';
import { FINANCE_MODES } from '../../suggestions/suggestions';
import { acctListIcon } from '../../acct/cores';

const web = resolve(__dirname, '../../..');
const ionDir = join(web, 'node_modules/ionicons/dist/svg');
const mdiDir = join(web, 'node_modules/@mdi/svg/svg');

describe('reading icon files', () => {
  it.each([
    ['stroked outline', '<svg xmlns="x" viewBox="0 0 512 512" class="ionicon"><path d="M1 2h3" fill="none" stroke="currentColor" stroke-width="32px"/></svg>',
      { box: [512, 512], shapes: [['path', { d: 'M1 2h3', fill: 'none', stroke: 'currentColor', 'stroke-width': '32' }]] }],
    ['filled shapes', '<svg viewBox="0 0 512 512"><circle cx="1" cy="2" r="3"/><rect width="4" height="5" x="6" y="7" rx="8" data-name="z"/></svg>',
      { box: [512, 512], shapes: [['circle', { cx: '1', cy: '2', r: '3' }], ['rect', { width: '4', height: '5', x: '6', y: '7', rx: '8' }]] }],
    ['stylesheet classes', '<svg viewBox="0 0 24 24"><path class="ionicon-fill-none ionicon-stroke-width" d="M0 0"/></svg>',
      { box: [24, 24], shapes: [['path', { d: 'M0 0', fill: 'none', 'stroke-width': '32' }]] }],
  ])('%s', (_, svg, shape) => {
    expect(parseIconSvg(svg)).toEqual(shape);
  });

  it.each([
    ['a group it cannot flatten', '<svg viewBox="0 0 24 24"><g><path d="M0 0"/></g></svg>', /unsupported <g>/],
    ['no view box', '<svg><path d="M0 0"/></svg>', /viewBox/],
    ['nothing to draw', '<svg viewBox="0 0 24 24"></svg>', /nothing/],
  ])('refuses %s', (_, svg, err) => {
    expect(() => parseIconSvg(svg, 'x')).toThrow(err);
  });

  it('reads every listed name and refuses a name listed twice', () => {
    expect(Object.keys(loadIconShapes(web)).sort()).toEqual([...ION_NAMES, ...MDI_NAMES].sort());
    expect(() => listedNames("export const ION_NAMES = ['a'] as const", 'MDI_NAMES')).toThrow(/no MDI_NAMES/);
  });
});

describe('the listed names', () => {
  it('come from ionicons, or from the other set only where ionicons lacks them', () => {
    const ion = new Set(readdirSync(ionDir).map((f) => f.replace(/\.svg$/, '')));
    const mdi = new Set(readdirSync(mdiDir).map((f) => f.replace(/\.svg$/, '')));
    expect(ION_NAMES.filter((n) => !ion.has(n))).toEqual([]);
    expect(MDI_NAMES.filter((n) => !mdi.has(n) || ion.has(n))).toEqual([]);
    expect([...ION_NAMES]).toEqual([...new Set(ION_NAMES)].sort());
  });

  it('are all the page carries', () => {
    expect(Object.keys(ICON_SHAPES).sort()).toEqual([...ION_NAMES, ...MDI_NAMES].sort());
  });
});

describe('Icon', () => {
  afterEach(cleanup);
  it('draws the shapes tinted by its colour', () => {
    const { container } = render(<Icon name="add" size={30} color="#123456" />);
    const svg = container.querySelector('svg')!;
    expect(svg.getAttribute('width')).toBe('30');
    expect(svg.getAttribute('viewBox')).toBe('0 0 512 512');
    expect(svg.getAttribute('aria-hidden')).toBe('true');
    const path = svg.querySelector('path')!;
    expect(path.getAttribute('stroke')).toBe('#123456');
    expect(path.getAttribute('stroke-width')).toBe('32');
    expect(path.getAttribute('fill')).toBe('none');
    expect(container.textContent).toBe('');
  });

  it('fills solid glyphs and names itself only when labelled', () => {
    const { container } = render(<Icon name="magnify" color="#ABCDEF" accessibilityLabel="Zoom" />);
    const svg = container.querySelector('svg')!;
    expect(svg.getAttribute('fill')).toBe('#ABCDEF');
    expect(svg.getAttribute('role')).toBe('img');
    expect(svg.getAttribute('aria-label')).toBe('Zoom');
    expect(svg.querySelector('path')!.getAttribute('d')).toMatch(/^M9\.5,3/);
  });

  it.each([
    ['star-outline', 'star'],
    ['reader-outline', 'reader'],
    ['trending-up-outline', 'trending-up-outline'],
    ['star', 'star'],
  ])('filled %s is drawn as %s', (name, drawn) => {
    expect(filledName(name)).toBe(drawn);
    const { container } = render(<TypeIcon name={name} filled />);
    expect(container.querySelector('svg')!.getAttribute('data-icon')).toBe(drawn);
  });

  it('never prints a name it does not carry', () => {
    const { container } = render(<TypeIcon name="no-such-glyph" size={20} />);
    expect(container.textContent).toBe('');
    expect(container.querySelector('svg')).toBeNull();
    expect(hasIcon('no-such-glyph')).toBe(false);
  });
});

// Source files of the page, without tests.
function sources(dir: string, out: string[] = []): string[] {
  for (const f of readdirSync(dir)) {
    const p = join(dir, f);
    if (statSync(p).isDirectory()) sources(p, out);
    else if (/\.(ts|tsx)$/.test(f) && !/\.(test|bench)\.tsx?$/.test(f) && !f.endsWith('.d.ts')) out.push(p);
  }
  return out;
}

describe('every icon name the interface uses can be drawn', () => {
  it('in the tables of tabs, list types, kits, accounting lists and finance modes', () => {
    const acctKeys = ['general', 'bizdocs', 'bank', 'transfers', 'cards', 'reports', 'payslips', 'pension', 'expAll', 'incAll', 'taxes', 'suppliers', 'staff', 'exp:biz', 'inc:home', 'exp:x', 'other'];
    const used = [
      ...TAB_INFO.flatMap((t) => [t.icon, t.focusedIcon]),
      ...LIST_TYPES.map((t) => t.icon), SUPPLIER_CARD.icon,
      ...BUILTIN_GROUPS.map((g) => g.icon),
      ...EXTRA_LIST_ICONS, ...EXTRA_LIST_ICONS.map(filledName), ...existingListIcons(),
      ...FINANCE_MODES.map((m) => m.icon),
      ...acctKeys.map(acctListIcon),
    ];
    expect(used.filter((n) => !canDrawIcon(n))).toEqual([]);
  });

  it('in icon names written in the code', () => {
    const pattern = /\b(?:icon|Icon|focusedIcon|iconName|name)\s*[:=]\s*\{?\s*['"]([a-z0-9]+(?:-[a-z0-9]+)*)['"]/g;
    const iconish = /<(?:Icon|TypeIcon|BoldIcon|ShimmerIcon|KitGlyph)\b[^>]*?\bname=["']([a-z0-9-]+)["']/g;
    const missing: string[] = [];
    for (const file of [...sources(join(web, 'lib')), ...sources(join(web, 'app'))]) {
      const text = readFileSync(file, 'utf8');
      for (const m of text.matchAll(iconish)) if (!canDrawIcon(m[1])) missing.push(`${file}: ${m[1]}`);
      // Object fields named icon anywhere, and name fields in files that draw glyphs.
      const drawsGlyphs = /\b(Icon|TypeIcon|KitGlyph)\b/.test(text);
      for (const m of text.matchAll(pattern)) {
        const field = m[0].split(/[:=]/)[0].trim();
        if (field === 'name' && !drawsGlyphs) continue;
        if (field === 'name' && !/^\s*name\s*=/.test(m[0])) continue;
        if (!canDrawIcon(m[1])) missing.push(`${file}: ${m[1]}`);
      }
    }
    expect(missing).toEqual([]);
  });
});
