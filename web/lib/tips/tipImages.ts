// The tips' pictures: per language, per window kind, per tip, three pictures.
import type { Lang } from '../../locales/types';
import { TIP_IMG_DATA } from './tipImagesData';

export interface TipPicture { src: string; w: number; h: number }
export type TipPictureSet = Partial<Record<number, readonly [TipPicture, TipPicture, TipPicture]>>;
export type TipImages = Partial<Record<Lang, { desktop: TipPictureSet; phone: TipPictureSet }>>;

// Made by scripts/tip-pictures.py; a tip without pictures shows its texts alone.
export const TIP_IMGS: TipImages = TIP_IMG_DATA;

/** Phone pictures in a phone-sized window, else desktop; missing ones fall back to desktop, then Hebrew. */
export function tipPictures(imgs: TipImages, lang: string, phone: boolean, id: number): readonly TipPicture[] | null {
  const own = imgs[lang as Lang];
  const he = imgs.he;
  return (phone ? own?.phone[id] : undefined) ?? own?.desktop[id] ?? (phone ? he?.phone[id] : undefined) ?? he?.desktop[id] ?? null;
}
