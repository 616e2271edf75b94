import { describe, expect, it } from 'vitest';
import { stepTip, tipsFor, tipsSize } from './tips';
import { tipPictures, type TipImages, type TipPicture } from './tipImages';
import { TIP_TEXTS } from './tipTexts';
import { TABLE_LANGS } from '../../locales/types';

const pic = (src: string): TipPicture => ({ src, w: 10, h: 10 });
const three = (s: string) => [pic(s + '1'), pic(s + '2'), pic(s + '3')] as const;

describe('tips', () => {
  it('every language has fifteen tips with ids 1 to 15 and all texts', () => {
    for (const l of TABLE_LANGS) {
      expect(TIP_TEXTS[l].map((t) => t.id)).toEqual(Array.from({ length: 15 }, (_, i) => i + 1));
      for (const t of TIP_TEXTS[l]) expect(t.name && t.place && t.body, `${l} ${t.id}`).toBeTruthy();
    }
  });

  it('an unknown language shows the Hebrew tips', () => expect(tipsFor('xx')).toBe(TIP_TEXTS.he));

  it.each([[0, -1, 14], [14, 1, 0], [3, 1, 4], [5, -1, 4]])('from %i by %i goes to %i', (i, s, out) => expect(stepTip(i, s, 15)).toBe(out));

  it.each([
    ['phone set of the language', 'en', true, 'enP'],
    ['desktop set of the language', 'en', false, 'enD'],
    ['desktop when the phone set lacks it', 'es', true, 'esD'],
    ['Hebrew when the language lacks it', 'ja', true, 'heP'],
    ['Hebrew desktop last', 'ru', false, 'heD'],
  ])('pictures: %s', (_, lang, phone, from) => {
    const imgs: TipImages = {
      en: { desktop: { 1: three('enD') }, phone: { 1: three('enP') } },
      es: { desktop: { 1: three('esD') }, phone: {} },
      he: { desktop: { 1: three('heD') }, phone: { 1: three('heP') } },
    };
    expect(tipPictures(imgs, lang as string, phone as boolean, 1)?.[0].src).toBe(from + '1');
    expect(tipPictures(imgs, lang as string, phone as boolean, 2)).toBeNull();
  });

  it('sizes the popup for the window', () => {
    expect(tipsSize(1600, 1000, 32, { width: 500, height: 600 })).toEqual({ width: 760, height: 936 });
    expect(tipsSize(700, 300, 32, { width: 500, height: 600 })).toEqual({ width: 636, height: 320 });
    expect(tipsSize(400, 800, 16, { width: 380, height: 600 })).toEqual({ width: 380, height: 560 });
  });
});
