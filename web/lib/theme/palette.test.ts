import { describe, expect, it } from 'vitest';
import { cardGlyphSizes, cardWords, treeGlyphSizes } from './glyphs';
import { markInsets } from './marks';
import { dirFor } from './dir';
import {
  COLOR_KEYS,
  GRADIENT_KEYS,
  PALETTE,
  STAR_COLORS,
  lighten,
  pageBackground,
  pressMarkColor,
  selectedSoft,
  starColorFor,
  starHex,
  accentGradFor,
} from './palette';

describe('palette', () => {
  it.each([
    ['#F5D565', 0.25, '#F8E08C'],
    ['#F5D565', 0.92, '#FEFCF3'],
    ['#000000', 0.5, '#808080'],
    ['#3cc4c0', 0, '#3CC4C0'],
  ])('lighten(%s, %s) = %s', (c, k, want) => {
    expect(lighten(c, k)).toBe(want);
  });

  it('generates gradient entries from their base colour', () => {
    const y = PALETTE.gradYellow;
    expect(y.main).toBe('#F8E08C');
    expect(y.soft).toBe('#FEFCF3');
    expect(y.text).toBe('#111111');
    expect(y.gradient).toEqual(['#F5D565', lighten('#F5D565', 0.3), lighten('#F5D565', 0.6), lighten('#F5D565', 0.85), '#FFFFFF']);
  });

  it('has an entry for every offered key', () => {
    for (const k of [...COLOR_KEYS, ...GRADIENT_KEYS]) expect(PALETTE[k], k).toBeDefined();
  });

  it.each([
    // soft + (main - soft) x 0.28, per channel
    ['blue', '#C5DEF6'],
    ['yellow', '#FCF3D2'],
  ])('the selected background of %s is %s', (key, want) => {
    expect(selectedSoft(PALETTE[key])).toBe(want);
  });

  it.each([
    ['blue app, plain item', 'blue', 'green', '#F28C28'],
    ['blue app, orange item', 'blue', 'orange', '#5BA4E6'],
    ['blue gradient app, orange item', 'gradBlue', 'gradOrange', '#6FB2EC'],
    ['yellow app, green item', 'gradYellow', 'green', '#3A9AD9'],
    ['yellow app, blue item', 'gradYellow', 'blue', '#F5D565'],
    ['yellow app, purple item', 'gradYellow', 'purple', '#F5D565'],
    ['red app, no item colour', 'red', undefined, '#3A9AD9'],
  ])('press mark: %s', (_n, app, item, want) => {
    expect(pressMarkColor(app, item)).toBe(want);
  });

  it('star colours', () => {
    expect(starHex('cherry')).toBe('#7B1E2B');
    expect(starHex('nope')).toBe('#3A9AD9');
    expect(starHex(undefined)).toBe('#3A9AD9');
    expect(STAR_COLORS.map((s) => s.key)).toEqual(['green', 'gold', 'silver', 'bronze', 'purple', 'blue', 'yellow', 'turquoise', 'orange', 'peach', 'cherry']);
    expect(starColorFor('turquoise')).toBe('#F28C28');
    expect(starColorFor('gradYellow')).toBe('#3A9AD9');
    expect(accentGradFor('purple').colors).toEqual(['#FFB877', '#F28C28']);
  });

  it('page backgrounds fall back to white', () => {
    expect(pageBackground('sky')).toEqual(['#FFFFFF', '#EEF5FC', '#DCEAF8']);
    expect(pageBackground('nope')).toEqual(['#FAFAF8', '#F6F6F3']);
  });
});

describe('glyph sizes', () => {
  it.each([
    [true, 'list', true, { glyph: 31, box: 40, cardHeight: 40 }],
    [true, 'folder', true, { glyph: 34, box: 43, cardHeight: 43 }],
    [true, 'list', false, { glyph: 33, box: 40, cardHeight: 40 }],
    [false, 'list', true, { glyph: 24, box: 29, cardHeight: 40 }],
    [false, 'folder', true, { glyph: 24, box: 29, cardHeight: 40 }],
  ] as const)('tree: wide %s, %s, desktop %s', (wide, kind, desktop, want) => {
    const g = treeGlyphSizes(wide, kind, desktop);
    expect({ glyph: g.glyph, box: g.box, cardHeight: g.cardHeight }).toEqual(want);
    expect(g.starScale).toBeCloseTo(g.glyph / 32.5, 10);
  });

  it.each([
    [true, 26, 31],
    [false, 20, 24],
  ])('card: wide %s', (wide, glyph, box) => {
    expect(cardGlyphSizes(wide)).toMatchObject({ glyph, box });
  });

  it.each([
    ['wide grows by 1.05', { fontSize: 14, lineHeight: 20 }, true, { fontSize: 14.5, lineHeight: 21 }],
    ['narrow raises small text', { fontSize: 10, lineHeight: 12 }, false, { fontSize: 15, lineHeight: 18 }],
    ['narrow keeps a tall line', { fontSize: 10, lineHeight: 20 }, false, { fontSize: 15, lineHeight: 23 }],
    ['narrow leaves large text', { fontSize: 18, lineHeight: 20 }, false, { fontSize: 18, lineHeight: 20 }],
  ])('card words: %s', (_n, style, wide, want) => {
    expect(cardWords(style, wide, 15)).toEqual(want);
  });
});

describe('mark frame', () => {
  it('insets the frame around the glyph, leaving room for a corner star', () => {
    expect(markInsets(40, 31, 31)).toEqual({ top: 2.5, bottom: 2.5, lead: 2.5, trail: 2.5 });
    // d = round(31 x 31/32.5) = 30; leading side min(15, 12) + 2 beyond the box.
    expect(markInsets(40, 31, 31, 31 / 32.5)).toEqual({ top: 2.5, bottom: 2.5, lead: -14, trail: 2.5 });
    expect(markInsets(40, 20, 31, 1.5)).toMatchObject({ top: -5.5, lead: -14 });
  });
});

describe('direction', () => {
  it.each([
    [false, false, { flip: false, row: 'row', align: 'auto', input: 'left', wd: 'ltr' }],
    [true, true, { flip: false, row: 'row', align: 'auto', input: 'right', wd: 'rtl' }],
    [true, false, { flip: true, row: 'row-reverse', align: 'right', input: 'right', wd: 'rtl' }],
    [false, true, { flip: true, row: 'row-reverse', align: 'right', input: 'left', wd: 'ltr' }],
  ])('interface rtl %s on a platform rtl %s', (rtl, platform, w) => {
    const d = dirFor(rtl, platform);
    expect({ flip: d.flip, row: d.row, align: d.text.textAlign, input: d.input.textAlign, wd: d.text.writingDirection }).toEqual(w);
    expect(d.para).toEqual({ textAlign: 'justify', writingDirection: w.wd });
  });
});
