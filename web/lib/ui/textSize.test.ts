import { describe, expect, it, vi } from 'vitest';
import { StyleSheet } from 'react-native';
import * as TS from './textSize';

const mem = (v: unknown) => ({ getItem: () => v as string | null });

describe('text size choice', () => {
  it.each([
    [null, 'normal'], ['huge', 'normal'], ['large', 'large'], ['small', 'small'], ['xlarge', 'xlarge'],
  ])('stored %s -> %s', (stored, want) => expect(TS.readTextSize(mem(stored))).toBe(want));
  it('an unreadable store counts as normal', () => {
    expect(TS.readTextSize({ getItem: () => { throw new Error('denied'); } })).toBe('normal');
  });
  it.each([
    ['small', 1280, 11.5, 11.5], ['normal', 1280, 13, 13], ['large', 1280, 15, 15], ['xlarge', 1280, 17, 17],
    ['small', 650, 11.5, 13], ['normal', 650, 13, 15], ['large', 650, 15, 17.5], ['xlarge', 650, 17, 19.5],
    ['normal', null, 13, 13], ['normal', 700, 13, 13],
  ] as const)('%s at width %s: max %s, min %s', (size, width, max, min) => {
    const m = TS.textMetrics(size, width);
    expect([m.MAX_FONT, m.MIN_FONT]).toEqual([max, min]);
  });
});

describe('style adjustment', () => {
  const on = { cap: true, min: true };
  it.each([
    ['a large font is capped with its line height', 'normal', 1280, on, { fontSize: 20, lineHeight: 30 }, { fontSize: 13, lineHeight: 20 }],
    ['a small font is raised to the minimum', 'large', 1280, on, { fontSize: 9 }, { fontSize: 15 }],
    ['a raised font gets room in its line height', 'large', 1280, on, { fontSize: 9, lineHeight: 10 }, { fontSize: 15, lineHeight: 18 }],
    ['glyph styles only scale', 'large', 1280, { cap: false, min: false }, { fontSize: 9 }, { fontSize: 10.5 }],
    ['a narrow window raises ordinary text', 'normal', 650, on, { fontSize: 11 }, { fontSize: 15 }],
    ['a line height alone is scaled', 'xlarge', 1280, on, { lineHeight: 10 }, { lineHeight: 13 }],
    ['no font size leaves the rest alone', 'large', 1280, on, { color: 'red' }, { color: 'red' }],
    ['zero font size is not raised', 'normal', 1280, on, { fontSize: 0 }, { fontSize: 0 }],
  ] as const)('%s', (_n, size, width, sw, style, want) => {
    const s: Record<string, unknown> = { ...style };
    TS.adjustStyle(s, TS.textMetrics(size, width), sw);
    expect(s).toEqual(want);
  });
  it('leaves array and absent styles of a sheet alone', () => {
    const sheet = { a: [{ fontSize: 40 }], b: undefined, c: { fontSize: 40 } } as Record<string, unknown>;
    TS.adjustSheet(sheet, TS.textMetrics('normal', 1280), on);
    expect(sheet).toEqual({ a: [{ fontSize: 40 }], b: undefined, c: { fontSize: 13 } });
  });
});

describe('the patched style-sheet creation', () => {
  it('adjusts every sheet, and the switches apply to one creation only', () => {
    TS.setupTextSize({ storage: mem('large'), width: 1280 });
    expect(TS.textSize).toBe('large');
    const plain = StyleSheet.create({ t: { fontSize: 9 } }) as { t: { fontSize: number } };
    const glyph = TS.glyphStyles({ t: { fontSize: 9 } });
    const big = TS.uncappedStyles({ t: { fontSize: 20 } });
    const noMin = TS.noMinStyles({ t: { fontSize: 9 } });
    const again = StyleSheet.create({ t: { fontSize: 9 } }) as { t: { fontSize: number } };
    expect(StyleSheet.flatten(plain.t)?.fontSize).toBe(15);
    expect(StyleSheet.flatten(glyph.t)?.fontSize).toBe(10.5);
    expect(StyleSheet.flatten(big.t)?.fontSize).toBe(23);
    expect(StyleSheet.flatten(noMin.t)?.fontSize).toBe(10.5);
    expect(StyleSheet.flatten(again.t)?.fontSize).toBe(15);
    expect([TS.capFont(40), TS.minFont(3), TS.fitFont(40), TS.fitFont(3)]).toEqual([15, 15, 15, 15]);
    expect(TS.minScale({ fontSize: 30 })).toBe(0.5);
    expect(TS.minScale({})).toBe(1);
  });
  it('restores the switches even when creation fails', () => {
    TS.setupTextSize({ storage: mem('normal'), width: 1280 });
    const bad = { t: { fontSize: 9 } };
    Object.defineProperty(bad, 'boom', { get: () => { throw new Error('bad style'); }, enumerable: true });
    expect(() => TS.glyphStyles(bad)).toThrow();
    const after = StyleSheet.create({ t: { fontSize: 30 } }) as { t: unknown };
    expect(StyleSheet.flatten(after.t)?.fontSize).toBe(13);
  });
  it('choosing the size in force saves nothing and does not reload', () => {
    TS.setupTextSize({ storage: mem('normal'), width: 1280 });
    const save = vi.fn();
    const reload = vi.fn();
    expect(TS.chooseTextSize('normal', { save, reload })).toBe(false);
    expect(save).not.toHaveBeenCalled();
    expect(TS.chooseTextSize('large', { save, reload })).toBe(true);
    expect(save).toHaveBeenCalledWith('large');
    expect(reload).toHaveBeenCalledTimes(1);
  });
  it('installs the Windows faces once', () => {
    TS.installWinFonts(document, true);
    TS.installWinFonts(document, true);
    const els = document.querySelectorAll('#tl-win-fonts');
    expect(els).toHaveLength(1);
    expect(els[0].textContent).toContain('Segoe UI Semibold');
    expect((els[0].textContent!.match(/@font-face/g) ?? []).length).toBe(6);
  });
});
