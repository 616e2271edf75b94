// The page editor's list of pages and the PDF it assembles: entries name a
// page of a source document (0 = the card's own file, then merged files) and
// the rotation added to it.
import { pdfLib } from './pdfLib';

export interface PageEntry {
  key: number;
  src: number;
  idx: number;
  rot: number;
}

export function initPages(src: number, count: number, firstKey = 1): PageEntry[] {
  return Array.from({ length: Math.max(0, count) }, (_, i) => ({ key: firstKey + i, src, idx: i, rot: 0 }));
}

export function nextKey(pages: PageEntry[]): number {
  return pages.reduce((m, p) => Math.max(m, p.key), 0) + 1;
}

export function rotatePages(pages: PageEntry[], keys: Iterable<number>): PageEntry[] {
  const k = new Set(keys);
  return pages.map((p) => (k.has(p.key) ? { ...p, rot: (p.rot + 90) % 360 } : p));
}

export function removePages(pages: PageEntry[], keys: Iterable<number>): { kept: PageEntry[]; removed: PageEntry[] } {
  const k = new Set(keys);
  return { kept: pages.filter((p) => !k.has(p.key)), removed: pages.filter((p) => k.has(p.key)) };
}

/** Moves the pages of `keys` (in document order) so they start at `insertAt`, counted among the other pages. */
export function moveBlock(pages: PageEntry[], keys: Iterable<number>, insertAt: number): PageEntry[] {
  const k = new Set(keys);
  const block = pages.filter((p) => k.has(p.key));
  const rest = pages.filter((p) => !k.has(p.key));
  const at = Math.max(0, Math.min(rest.length, insertAt));
  return [...rest.slice(0, at), ...block, ...rest.slice(at)];
}

export function appendPages(pages: PageEntry[], src: number, count: number): PageEntry[] {
  return [...pages, ...initPages(src, count, nextKey(pages))];
}

/** False when the list is the document as it was: same length, every page its own, in place, unrotated. */
export function pagesChanged(pages: PageEntry[], originalCount: number): boolean {
  if (pages.length !== originalCount) return true;
  return pages.some((p, i) => p.src !== 0 || p.idx !== i || p.rot !== 0);
}

/** The pages as drawn: reversed in right-to-left layouts. */
export function visualPages<T>(keys: T[], rtl: boolean): T[] {
  return rtl ? [...keys].reverse() : keys;
}

/** The list position of a drawn slot. */
export function logicalInsert(slot: number, length: number, rtl: boolean): number {
  return rtl ? length - slot : slot;
}

/** A new PDF of the listed pages; the card's own file gives the document's facts. */
export async function buildPages(sources: Uint8Array[], pages: PageEntry[], now: Date = new Date()): Promise<Uint8Array> {
  const { PDFDocument, degrees } = await pdfLib();
  const docs = await Promise.all(sources.map((b) => PDFDocument.load(b, { ignoreEncryption: false, updateMetadata: false })));
  const out = await PDFDocument.create({ updateMetadata: false });
  const own = docs[0];
  for (const p of pages) {
    const [copy] = await out.copyPages(docs[p.src], [p.idx]);
    copy.setRotation(degrees((copy.getRotation().angle + p.rot) % 360));
    out.addPage(copy);
  }
  const title = own.getTitle();
  const author = own.getAuthor();
  const creator = own.getCreator();
  const producer = own.getProducer();
  const created = own.getCreationDate();
  if (title) out.setTitle(title);
  if (author) out.setAuthor(author);
  if (creator) out.setCreator(creator);
  if (producer) out.setProducer(producer);
  if (created) out.setCreationDate(created);
  out.setModificationDate(now);
  return out.save();
}

export async function pagesOk(bytes: Uint8Array, count: number): Promise<boolean> {
  const { PDFDocument } = await pdfLib();
  try {
    return (await PDFDocument.load(bytes)).getPageCount() === count;
  } catch {
    return false;
  }
}
