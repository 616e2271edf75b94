// Item glyphs: their geometry, how names resolve to them, and the favourites filter chooser.
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeAll, describe, expect, it } from 'vitest';
import { useState } from 'react';
import { installTextsAndMigrations } from '../../migrate/install';
import { RecordStore } from '../../store/core';
import { AppStoreProvider } from '../../store/store';
import type { FavFilter } from '../../favourites';
import type { Category } from '../../store/types';
import {
  BoldIcon, BOLD_OFFSETS, cardIconName, coreBox, CoreBadge, drawerWidth, FavFilterPicker, FourRingsIcon, groupLineBox, holeOn,
  kindGlyph, KindIcon, listGlyphName, LOGO_GOLD_CORE, LOGO_PURPLE, ringsGeometry, spiralPath, spiralStroke, TypeIcon,
  AddTypeButton, addBadgeBox, ListIcon, RECURRING_BLUE, ShimmerIcon, shimmerFrame, drawnTypeIcon, SMART_DRAWN, SMART_ICON, TYPE_ICON_NAMES,
} from './index';

beforeAll(() => installTextsAndMigrations());
afterEach(cleanup);

const list = (p: Partial<Category>): Category => ({ id: 'l1', icon: 'list', order: 0, onHome: false, ...p });

describe('glyph geometry', () => {
  it.each([
    [24, 28, 28],
    [31, 36, 36],
    [10, 12, 12],
  ])('at %i px the drawer is %i wide and the core box %i', (size, drawer, core) => {
    expect(drawerWidth(size)).toBe(drawer);
    expect(coreBox(size)).toBe(core);
  });

  it('puts the folder bar across the album body', () => {
    expect(groupLineBox(32)).toEqual({ top: 19, start: 3.5, end: 3.5, height: 2 });
    expect(groupLineBox(64, 2)).toEqual({ top: 40, start: 9, end: 9, height: 4 });
  });

  it('draws the spiral as six joined half circles spanning the box less its stroke', () => {
    const size = 40;
    const stroke = spiralStroke(size);
    const c = (size - stroke) / 12;
    const arcs = [...spiralPath(size).matchAll(/A([\d.]+) [\d.]+ 0 0 1 ([\d.]+) ([\d.]+)/g)];
    expect(arcs.map((a) => +a[1])).toEqual([1, 2, 3, 4, 5, 6].map((k) => +(k * c).toFixed(3)));
    const start = +/^M([\d.]+)/.exec(spiralPath(size))![1];
    const xs = [start, ...arcs.map((a) => +a[2])];
    expect(Math.max(...xs) - Math.min(...xs)).toBeCloseTo(size - stroke, 2);
    expect(spiralStroke(10)).toBe(1);
  });

  it('sizes the four rings and their gap', () => {
    expect(ringsGeometry(50)).toEqual({ ring: 23, stroke: 4.25, gap: 4 });
    expect(ringsGeometry(10).stroke).toBe(1.5);
  });

  it('draws the selected "all" filter as white rings on the chosen colour', () => {
    const { container } = render(<FourRingsIcon size={30} selectedColor="#2EAD5B" />);
    expect(container.querySelector('rect')!.getAttribute('fill')).toBe('#2EAD5B');
    expect(container.querySelector('rect')!.getAttribute('rx')).toBe(String(0.24 * 30));
    expect([...container.querySelectorAll('circle')].map((c) => c.getAttribute('stroke'))).toEqual(['#FFFFFF', '#FFFFFF', '#FFFFFF', '#FFFFFF']);
  });

  it('draws a thickened glyph nine times around its centre', () => {
    const { container } = render(<BoldIcon name="star" size={32} color="#222222" />);
    const groups = [...container.querySelectorAll('g[transform]')];
    expect(groups).toHaveLength(9);
    expect(groups.map((g) => g.getAttribute('transform'))).toEqual(BOLD_OFFSETS.map(([x, y]) => `translate(${x * 16} ${y * 16})`));
  });

  it('draws built-in cores in the logo colours', () => {
    const { container } = render(<CoreBadge size={20} builtin />);
    expect(container.querySelector('rect')!.getAttribute('fill')).toBe(LOGO_PURPLE);
    expect(container.querySelector('circle')!.getAttribute('fill')).toBe(LOGO_GOLD_CORE);
  });
});

describe('holeOn', () => {
  it.each([
    ['#F8E08E', '#111111'],
    ['#5BA4E6', '#FFFFFF'],
    ['#FFFFFF', '#111111'],
    ['#000000', '#FFFFFF'],
    ['#EEEEEE', '#111111'],
  ])('on %s is %s', (c, hole) => expect(holeOn(c)).toBe(hole));
});

describe('names to glyphs', () => {
  it.each([
    ['folder', 'svg[direction="ltr"] path[stroke]', 3],
    ['folder-outline', 'svg[direction="ltr"] path[fill]', 3],
    ['albums', '[data-icon="albums"]', 1],
    ['core', 'rect', 1],
    ['recurring', '[data-icon="repeat"]', 1],
    ['business', '[data-icon="handshake-outline"]', 1],
    ['star-outline', '[data-icon="star-outline"]', 1],
  ])('%s', (name, selector, min) => {
    const { container } = render(<TypeIcon name={name} size={24} color="#333333" />);
    expect(container.querySelectorAll(selector).length).toBeGreaterThanOrEqual(min);
    expect(container.textContent).not.toContain(name);
  });

  it('draws every list-type and smart-card name with a glyph of its own', () => {
    const names = [...Object.values(TYPE_ICON_NAMES), ...Object.values(SMART_ICON)];
    expect(names.filter((n) => !drawnTypeIcon(n))).toEqual([]);
    expect(Object.keys(SMART_DRAWN).sort()).toEqual(Object.values(SMART_ICON).sort());
    for (const n of names) {
      const { container } = render(<TypeIcon name={n} size={20} />);
      expect(container.querySelector(n.startsWith('business') ? 'svg[data-icon="handshake-outline"]' : 'svg[direction="ltr"]')).not.toBeNull();
      cleanup();
    }
  });

  it('gives drawn glyphs only for the program\'s own kinds', () => {
    expect(kindGlyph('folder-outline', 20, '#000')).not.toBeNull();
    expect(kindGlyph('core', 20, '#000')).not.toBeNull();
    expect(kindGlyph('star', 20, '#000')).toBeNull();
  });

  it.each([
    ['its own icon first', { customIcon: 'paw', recurring: true }, 'paw'],
    ['the repeat glyph for recurring lists', { recurring: true }, 'recurring'],
    ['the person of a single client card', { defaultKey: 'newClient' }, 'person'],
    ['the lead person', { defaultKey: 'newLead' }, 'call'],
    ['the patient', { defaultKey: 'newPatient' }, 'pulse'],
    ['the type icon', { defaultKey: 'purchasing' }, 'cart'],
    ['the inbox', { isInbox: true }, 'flash'],
  ])('a list glyph: %s', (_, p, name) => {
    expect(listGlyphName(list(p))).toBe(name);
  });

  it('draws recurring lists in blue unless they chose their own icon', () => {
    const { container } = render(<ListIcon category={list({ recurring: true })} color="#222222" />);
    expect(container.querySelector('[data-icon="repeat"] path')!.getAttribute('stroke')).toBe(RECURRING_BLUE);
    cleanup();
    const own = render(<ListIcon category={list({ recurring: true, customIcon: 'paw' })} color="#222222" />);
    expect(own.container.querySelector('[data-icon="paw"]')!.getAttribute('fill')).toBe('#222222');
  });

  it.each([
    ['clients', false, 'person'],
    ['newClient', true, 'person-add'],
    ['leads', true, 'call-outline'],
    ['patients', false, 'pulse'],
    ['suppliers', true, 'business-outline'],
    ['bank', true, 'tl-accounting-new'],
  ])('card icon of %s (new %s) is %s', (key, isNew, name) => {
    expect(cardIconName(key, isNew)).toBe(name);
  });

  it('labels a kind glyph only when asked', () => {
    render(<KindIcon kind="task" label="Task" />);
    expect(screen.getByRole('img', { name: 'Task' })).toBeTruthy();
    cleanup();
    const { container } = render(<KindIcon kind="cabinet" />);
    expect(container.querySelector('svg')!.getAttribute('aria-hidden')).toBe('true');
  });
});

describe('favourites filter chooser', () => {
  function Host({ start }: { start: FavFilter }) {
    const [f, setF] = useState<FavFilter>(start);
    return <FavFilterPicker value={f} onChange={setF} />;
  }

  it('names the current filter and sets the chosen one', async () => {
    const m = new Map<string, string>();
    const store = new RecordStore({ storage: { getItem: (k) => m.get(k) ?? null, setItem: (k, v) => void m.set(k, v) } });
    render(<AppStoreProvider store={store}><Host start="lists" /></AppStoreProvider>);
    await act(async () => {
      await store.start();
    });
    fireEvent.click(screen.getByLabelText('Show favourites: Lists'));
    fireEvent.click(screen.getByLabelText('Cores'));
    expect(screen.getByLabelText('Show favourites: Cores')).toBeTruthy();
    expect(screen.queryByLabelText('Drawers')).toBeNull();
  });
});

describe('shimmer', () => {
  it.each([
    [0, { own: 1, silver: 0, gold: 0, scale: 1, sparkle: 0 }],
    [0.5, { own: 0, silver: 0, scale: 1.18, sparkle: 1 }],
    [1, { own: 1, silver: 0, gold: 0, scale: 1, sparkle: 0 }],
  ])('at %s of its time', (p, frame) => {
    const f = shimmerFrame(p);
    for (const [k, v] of Object.entries(frame)) expect(f[k as keyof typeof f]).toBeCloseTo(v, 5);
  });

  it('shows silver, then gold, while its own colour is faded out', () => {
    // Eased times: silver is full between 0.2 and 0.4, gold between 0.55 and 0.8.
    const at = (e: number) => shimmerFrame(e < 0.5 ? Math.sqrt(e / 2) : 1 - Math.sqrt((1 - e) / 2));
    expect(at(0.3)).toMatchObject({ own: 0, silver: 1, gold: 0 });
    expect(at(0.7)).toMatchObject({ own: 0, silver: 0, gold: 1 });
    expect(at(0.1).own).toBeCloseTo(0.5, 5);
  });

  it('shimmers when it comes into view and tells its caller', async () => {
    let calls = 0;
    const rect = Element.prototype.getBoundingClientRect;
    Element.prototype.getBoundingClientRect = () => ({ x: 10, y: 10, top: 10, left: 10, bottom: 34, right: 34, width: 24, height: 24, toJSON: () => ({}) });
    try {
      render(<ShimmerIcon onShimmer={() => calls++} />);
      expect(calls).toBe(1);
      await act(async () => { await new Promise((r) => setTimeout(r, 300)); });
      expect(calls).toBe(1);
    } finally {
      Element.prototype.getBoundingClientRect = rect;
    }
  });
});

describe('add-type button', () => {
  it('puts a badge of at least 10 px on the corner and adds on a press', () => {
    expect(addBadgeBox(24)).toEqual({ size: 12, above: 0.35 * 12, beyond: 0.45 * 12 });
    expect(addBadgeBox(14).size).toBe(10);
    let pressed = 0;
    render(<AddTypeButton icon="cart" label="Add a purchase list" onPress={() => pressed++} />);
    fireEvent.click(screen.getByRole('button', { name: 'Add a purchase list' }));
    expect(pressed).toBe(1);
  });
});
