// What is read from a PDF on its way in: dates and page count, whether it is
// locked, a fingerprint that survives a re-save, and images made into PDFs.
import type { PDFDocument } from 'pdf-lib';
import { pdfLib } from './pdfLib';
import { sha256Hex } from './identity';

export const DATES_MAX_BYTES = 20_971_520;
export const PRINT_MAX_BYTES = 12_582_912;
const DAY = 86_400_000;

export interface PdfDates {
  origAt?: string;
  srcEditedAt?: string;
  pages?: number;
}

type PdfLib = Awaited<ReturnType<typeof pdfLib>>;

function load(lib: PdfLib, bytes: Uint8Array): Promise<PDFDocument> {
  return lib.PDFDocument.load(bytes, { ignoreEncryption: true, updateMetadata: false, throwOnInvalidObject: false });
}

function validTime(d: Date | undefined, now: number): string | undefined {
  if (!d) return undefined;
  const t = d.getTime();
  return Number.isFinite(t) && t > 0 && t < now + DAY ? d.toISOString() : undefined;
}

/** The creation and change dates and the page count; nothing for large or unreadable files. */
export async function pdfDates(bytes: Uint8Array, now: number = Date.now()): Promise<PdfDates> {
  if (bytes.length > DATES_MAX_BYTES) return {};
  // Outside the try: a library that did not load is not an unreadable file.
  const lib = await pdfLib();
  try {
    const doc = await load(lib, bytes);
    const out: PdfDates = {};
    const o = validTime(doc.getCreationDate(), now);
    const e = validTime(doc.getModificationDate(), now);
    if (o) out.origAt = o;
    if (e) out.srcEditedAt = e;
    const n = doc.getPageCount();
    if (n > 0) out.pages = n;
    return out;
  } catch {
    return {};
  }
}

/**
 * How a PDF parses: "ok" with its page count, "locked" when it is encrypted,
 * "broken" when it cannot be read as a document. Files over the dates limit
 * are not parsed and pass as "ok".
 */
export async function pdfHealth(bytes: Uint8Array): Promise<{ state: 'ok' | 'locked' | 'broken'; pages?: number }> {
  if (bytes.length > DATES_MAX_BYTES) return { state: 'ok' };
  const lib = await pdfLib();
  let doc: PDFDocument;
  try {
    doc = await load(lib, bytes);
  } catch {
    return { state: hasEncryptKey(bytes) ? 'locked' : 'broken' };
  }
  if (doc.isEncrypted) return { state: 'locked' };
  let n = 0;
  try {
    n = doc.getPageCount();
  } catch {
    return { state: 'broken' };
  }
  return n > 0 ? { state: 'ok', pages: n } : { state: 'broken' };
}

const ENCRYPT = new TextEncoder().encode('/Encrypt');

function hasEncryptKey(bytes: Uint8Array): boolean {
  outer: for (let i = 0; i <= bytes.length - ENCRYPT.length; i++) {
    for (let j = 0; j < ENCRYPT.length; j++) if (bytes[i + j] !== ENCRYPT[j]) continue outer;
    return true;
  }
  return false;
}

const lockedByHash = new Map<string, boolean>();

/** True when the PDF is encrypted (a file naming /Encrypt that cannot be parsed counts as locked); cached per hash. */
export async function pdfLocked(bytes: Uint8Array, hash: string): Promise<boolean> {
  const known = lockedByHash.get(hash);
  if (known !== undefined) return known;
  let locked = false;
  if (hasEncryptKey(bytes)) {
    const lib = await pdfLib();
    try {
      locked = (await load(lib, bytes)).isEncrypted;
    } catch {
      locked = true;
    }
  }
  lockedByHash.set(hash, locked);
  return locked;
}

export function lockedCached(hash: string): boolean | undefined {
  return lockedByHash.get(hash);
}

function streamBytes({ PDFRawStream, PDFStream }: PdfLib, obj: unknown): Uint8Array | null {
  if (obj instanceof PDFRawStream) return obj.contents;
  if (obj instanceof PDFStream) {
    try {
      return obj.getContents();
    } catch {
      return null;
    }
  }
  return null;
}

/**
 * A fingerprint of the pages and their images: equal for two files that differ
 * only in metadata, object order or how the structure is compressed.
 */
export async function pdfPrint(bytes: Uint8Array): Promise<string | null> {
  if (bytes.length > PRINT_MAX_BYTES) return null;
  const lib = await pdfLib();
  const { PDFArray, PDFName, PDFRef, PDFStream } = lib;
  try {
    const doc = await load(lib, bytes);
    const parts: string[] = [];
    let found = false;
    for (const page of doc.getPages()) {
      const { width, height } = page.getSize();
      parts.push('p' + Math.round(width) + 'x' + Math.round(height));
      const contents = page.node.get(PDFName.of('Contents'));
      const refs = contents instanceof PDFArray ? contents.asArray() : contents ? [contents] : [];
      for (const r of refs) {
        const obj = r instanceof PDFRef ? doc.context.lookup(r) : r;
        const b = streamBytes(lib, obj);
        if (b) {
          parts.push(await sha256Hex(b));
          found = true;
        }
      }
    }
    if (!found) return null;
    const objects: string[] = [];
    for (const [, obj] of doc.context.enumerateIndirectObjects()) {
      if (!(obj instanceof PDFStream)) continue;
      const sub = obj.dict.get(PDFName.of('Subtype'));
      const name = sub instanceof PDFName ? sub.asString() : '';
      if (name !== '/Image' && name !== '/Form') continue;
      const b = streamBytes(lib, obj);
      if (b) objects.push(await sha256Hex(b));
    }
    objects.sort();
    return await sha256Hex(new TextEncoder().encode([...parts, ...objects].join('|')));
  } catch {
    return null;
  }
}

export type ImageKind = 'jpg' | 'png';

/** JPEG (FF D8 FF) or PNG by the first bytes; null for anything else or fewer than 8 bytes. */
export function imageKind(bytes: Uint8Array): ImageKind | null {
  if (bytes.length < 8) return null;
  if (bytes[0] === 0xff && bytes[1] === 0xd8 && bytes[2] === 0xff) return 'jpg';
  const png = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];
  return png.every((b, i) => bytes[i] === b) ? 'png' : null;
}

/** The kind a converted image is remembered as. */
export function imageExt(name: string, kind: ImageKind): 'jpg' | 'jpeg' | 'png' {
  if (kind === 'png') return 'png';
  return /\.jpeg$/i.test(name) ? 'jpeg' : 'jpg';
}

const r2 = (n: number) => Math.round(n * 100) / 100;

/** The page for an image: the longer side `long` points, the other in proportion. */
export function fitPage(w: number, h: number, long = 842): [number, number] {
  if (!(w > 0) || !(h > 0) || !Number.isFinite(w) || !Number.isFinite(h)) return [595, 842];
  return w >= h ? [long, r2((h * long) / w)] : [r2((w * long) / h), long];
}

/** The name of the PDF made from a file: its last extension of 1 to 5 characters replaced by ".pdf". */
export function pdfName(name: string): string {
  const base = name.replace(/\.[^./\\]{1,5}$/, '').trim();
  return (base || 'file') + '.pdf';
}

/** One page holding the image, filling it. */
export async function imageToPdf(bytes: Uint8Array, kind: ImageKind, now: number = Date.now()): Promise<Uint8Array> {
  const { PDFDocument } = await pdfLib();
  const doc = await PDFDocument.create();
  const img = kind === 'png' ? await doc.embedPng(bytes) : await doc.embedJpg(bytes);
  const [w, h] = fitPage(img.width, img.height);
  const page = doc.addPage([w, h]);
  page.drawImage(img, { x: 0, y: 0, width: w, height: h });
  doc.setCreationDate(new Date(now));
  doc.setModificationDate(new Date(now));
  return doc.save();
}
