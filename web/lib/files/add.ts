// Every way a file enters Instant Files ends here: only PDFs (or JPEG and PNG
// images, made into one-page PDFs) are taken; the bytes are stored first and
// the card is added only once they are, so a failed write never leaves a card
// without its document.
import { readLocal, removeLocal, writeLocal } from './bytes';
import { addCard, clearDrops, dropBlob, ownBlob, purgeCard, replaceCardFile } from './changes';
import { FILE_TRASH_DAYS, MAX_FILE_BYTES_17 } from './constants';
import { newFileId, sha256Hex } from './identity';
import { isPdfBytes } from './pdf';
import { imageExt, imageKind, imageToPdf, pdfDates, pdfHealth, pdfName, pdfPrint } from './pdfFacts';
import { usedHashes } from './queries';
import { filesAccount, getFiles, setFiles } from './store';
import type { FileCard, FilePlace, FileSource, FilesState } from './types';

export const PICK_MAX_FILES = 50;
export const PICK_MAX_BYTES = 104_857_600;
const DAY = 86_400_000;

/** Why a file was not added. "broken" and "locked" are PDFs that cannot be read or are encrypted. */
export type AddError = 'empty' | 'type' | 'size' | 'read' | 'dup' | 'broken' | 'locked';
export type AddResult = { ok: true; card: FileCard; existed: boolean } | { ok: false; error: AddError; existing?: FileCard };

export interface AddInput {
  bytes: Uint8Array;
  name: string;
  kind?: string;
  source?: FileSource;
  id?: string;
  title?: string;
  subject?: string;
  scannedAt?: string;
  origAt?: string;
  srcEditedAt?: string;
  convFrom?: FileCard['convFrom'];
  pages?: number;
  place?: FilePlace | null;
}

/** The texts the screens show for each refusal. */
export const ADD_ERROR_TEXT: Readonly<Record<AddError, string>> = {
  empty: 'x150f.errEmpty',
  type: 'x150f.onlyPdf',
  size: 'x150f.errSize',
  read: 'x150f.errRead',
  dup: 'x150f.dupTitle',
  broken: 'x150f.errBroken',
  locked: 'x143s.lockedPdf',
};

const iso = (now: number) => new Date(now).toISOString();

/** Stores the bytes and adds a card for them. */
export async function addFileBytes(input: AddInput, now: number = Date.now()): Promise<AddResult> {
  const { bytes } = input;
  const kind = input.kind ?? 'pdf';
  if (!bytes || !bytes.length) return { ok: false, error: 'empty' };
  if (kind !== 'pdf' || !isPdfBytes(bytes)) return { ok: false, error: 'type' };
  if (bytes.length > MAX_FILE_BYTES_17) return { ok: false, error: 'size' };
  let hash: string;
  try {
    hash = await sha256Hex(bytes);
  } catch {
    return { ok: false, error: 'read' };
  }
  if (!(await writeLocal(hash, kind, bytes))) return { ok: false, error: 'read' };
  const uid = filesAccount() ?? '';
  const card: FileCard = {
    id: input.id || newFileId(now),
    files: [{ hash, kind, size: bytes.length, name: input.name, ...(input.pages ? { pages: input.pages } : {}) }],
    source: input.source ?? 'add',
    createdAt: iso(now),
    ...(uid ? { createdBy: uid } : {}),
  };
  const title = input.title?.trim();
  const subject = input.subject?.trim();
  if (title) card.title = title;
  if (subject) card.subject = subject;
  for (const k of ['scannedAt', 'origAt', 'srcEditedAt', 'convFrom'] as const) if (input[k]) (card as unknown as Record<string, unknown>)[k] = input[k];
  if (input.place?.list) card.place = input.place.folder ? { list: input.place.list, folder: input.place.folder } : { list: input.place.list };
  const before = getFiles().blobs[hash];
  const existed = !!before && !before.foreign;
  setFiles((s) => addCard(s, card, ownBlob(uid, hash, kind, bytes.length, now)));
  void finishDrops();
  return { ok: true, card, existed };
}

// Fingerprints of files already here, by hash, for the rest of the run.
const printByHash = new Map<string, string | null>();

async function printOf(hash: string, kind: string): Promise<string | null> {
  if (printByHash.has(hash)) return printByHash.get(hash) ?? null;
  const bytes = await readLocal(hash, kind);
  if (!bytes) return null;
  const p = await pdfPrint(bytes);
  printByHash.set(hash, p);
  return p;
}

const live = (c: FileCard) => !c.deletedAt;

/** Live PDF cards near the new file in size (and page count when both are known); nearest first, one per hash. */
export function similarCards(state: FilesState, size: number, pages?: number): FileCard[] {
  const slack = Math.max(4096, size * 0.05);
  const seen = new Set<string>();
  return Object.values(state.cards)
    .filter((c) => live(c) && !c.copy && c.files?.[0]?.kind === 'pdf')
    .filter((c) => Math.abs(c.files[0].size - size) <= slack && (!pages || !c.files[0].pages || c.files[0].pages === pages))
    .sort((a, b) => Math.abs(a.files[0].size - size) - Math.abs(b.files[0].size - size))
    .filter((c) => (seen.has(c.files[0].hash) ? false : (seen.add(c.files[0].hash), true)))
    .slice(0, 20);
}

/** A live card holding the same document: the same bytes, else the same pages and images. */
export async function findExisting(bytes: Uint8Array, state: FilesState = getFiles()): Promise<FileCard | null> {
  const hash = await sha256Hex(bytes);
  const same = Object.values(state.cards).filter((c) => live(c) && c.files?.[0]?.hash === hash);
  if (same.length) return same.find((c) => !c.copy) ?? same[0];
  const print = await pdfPrint(bytes);
  if (!print) return null;
  const pages = (await pdfDates(bytes)).pages;
  for (const c of similarCards(state, bytes.length, pages)) {
    if ((await printOf(c.files[0].hash, c.files[0].kind)) === print) return c;
  }
  return null;
}

/** Adds a named file: a PDF as it is, a JPEG or PNG as a one-page PDF; anything else is refused. */
export async function addNamedBytes(name: string, bytes: Uint8Array, place?: FilePlace | null, source: FileSource = 'add', checkDuplicates = false): Promise<AddResult> {
  if (!bytes || !bytes.length) return { ok: false, error: 'empty' };
  if (!isPdfBytes(bytes)) {
    const kind = imageKind(bytes);
    if (!kind) return { ok: false, error: 'type' };
    if (bytes.length > MAX_FILE_BYTES_17) return { ok: false, error: 'size' };
    let pdf: Uint8Array;
    try {
      pdf = await imageToPdf(bytes, kind);
    } catch {
      return { ok: false, error: 'read' };
    }
    if (checkDuplicates) {
      const existing = await findExisting(pdf);
      if (existing) return { ok: false, error: 'dup', existing };
    }
    return addFileBytes({ bytes: pdf, name: pdfName(name), source, place, pages: 1, convFrom: imageExt(name, kind) });
  }
  if (bytes.length > MAX_FILE_BYTES_17) return { ok: false, error: 'size' };
  // A PDF that cannot be read or opened would only give a card nobody can use.
  const health = await pdfHealth(bytes);
  if (health.state !== 'ok') return { ok: false, error: health.state };
  if (checkDuplicates) {
    const existing = await findExisting(bytes);
    if (existing) return { ok: false, error: 'dup', existing };
  }
  const facts = await pdfDates(bytes);
  const fileName = /\.pdf$/i.test(name) ? name : name.replace(/\.[A-Za-z0-9]{1,5}$/, '') + '.pdf';
  return addFileBytes({ bytes, name: fileName, source, place, ...facts });
}

// Cards the user kept although they duplicate another, for the rest of the run.
const keptAnyway = new Set<string>();
export const keepDupAnyway = (id: string) => void keptAnyway.add(id);
export const dupKeptAnyway = (id: string) => keptAnyway.has(id);

/** Adds without the duplicate check and remembers that the user chose to. */
export async function addKept(name: string, bytes: Uint8Array, place?: FilePlace | null): Promise<AddResult> {
  const r = await addNamedBytes(name, bytes, place, 'add', false);
  if (r.ok) keepDupAnyway(r.card.id);
  return r;
}

export interface NamedFile {
  name: string;
  size: number;
  read: () => Promise<Uint8Array>;
}

export interface AddReport {
  added: FileCard[];
  errors: { name: string; error: AddError }[];
  dups: { name: string; existing: FileCard; add: () => Promise<AddResult> }[];
  tooMany?: boolean;
  tooBig?: boolean;
  cancelled?: boolean;
}

/** Adds a set of files, checking the set's limits before any is read. */
export async function addFiles(files: NamedFile[], place?: FilePlace | null): Promise<AddReport> {
  const report: AddReport = { added: [], errors: [], dups: [] };
  if (!files.length) return { ...report, cancelled: true };
  if (files.length > PICK_MAX_FILES) return { ...report, tooMany: true };
  if (files.reduce((n, f) => n + f.size, 0) > PICK_MAX_BYTES) return { ...report, tooBig: true };
  for (const f of files) {
    let bytes: Uint8Array;
    try {
      bytes = await f.read();
    } catch {
      report.errors.push({ name: f.name, error: 'read' });
      continue;
    }
    const r = await addNamedBytes(f.name, bytes, place, 'add', true);
    if (r.ok) report.added.push(r.card);
    else if (r.error === 'dup' && r.existing) report.dups.push({ name: f.name, existing: r.existing, add: () => addKept(f.name, bytes, place) });
    else report.errors.push({ name: f.name, error: r.error });
  }
  return report;
}

/** A browser file as a named file. */
export function fromDomFile(file: File): NamedFile {
  return { name: file.name, size: file.size, read: async () => new Uint8Array(await file.arrayBuffer()) };
}

/** Opens the system file picker (several files, any type) and adds what was chosen. */
export function pickAndAdd(place?: FilePlace | null): Promise<AddReport> {
  return new Promise((resolve) => {
    const input = document.createElement('input');
    input.type = 'file';
    input.multiple = true;
    input.style.display = 'none';
    let done = false;
    const finish = (files: File[]) => {
      if (done) return;
      done = true;
      input.remove();
      void addFiles(files.map(fromDomFile), place).then(resolve);
    };
    input.addEventListener('change', () => finish([...(input.files ?? [])]));
    input.addEventListener('cancel', () => finish([]));
    document.body.appendChild(input);
    input.click();
  });
}

/** Replaces a card's document (page editing). */
export async function replaceCardBytes(cardId: string, bytes: Uint8Array, pages: number, knownHash?: string): Promise<{ ok: true } | { ok: false; error: 'read' | 'empty' | 'type' | 'size' }> {
  const card = getFiles().cards[cardId];
  const old = card?.files?.[0];
  if (!card || !old) return { ok: false, error: 'read' };
  if (!bytes || !bytes.length) return { ok: false, error: 'empty' };
  if (!isPdfBytes(bytes)) return { ok: false, error: 'type' };
  if (bytes.length > MAX_FILE_BYTES_17) return { ok: false, error: 'size' };
  let hash: string;
  try {
    hash = knownHash ?? (await sha256Hex(bytes));
  } catch {
    return { ok: false, error: 'read' };
  }
  if (hash === old.hash) return { ok: true };
  if (!(await writeLocal(hash, old.kind, bytes))) return { ok: false, error: 'read' };
  const uid = filesAccount() ?? '';
  setFiles((s) => replaceCardFile(s, cardId, { hash, kind: old.kind, size: bytes.length, name: old.name, pages }, ownBlob(uid, hash, old.kind, bytes.length)));
  void finishDrops();
  return { ok: true };
}

let dropping: Promise<void> | null = null;

/** Forgets earlier versions that no card uses any more (one run at a time). */
export function finishDrops(): Promise<void> {
  if (dropping) return dropping.then(() => finishDrops());
  dropping = (async () => {
    const state = getFiles();
    for (const c of Object.values(state.cards)) {
      if (!c.dropHash?.length) continue;
      const used = usedHashes(getFiles());
      for (const h of c.dropHash) {
        if (used.has(h)) continue;
        const kind = getFiles().blobs[h]?.kind ?? 'pdf';
        setFiles((s) => dropBlob(s, h));
        await removeLocal(h, kind);
      }
      const hashes = c.dropHash;
      setFiles((s) => clearDrops(s, c.id, hashes));
    }
  })().finally(() => {
    dropping = null;
  });
  return dropping;
}

/** Whole days a trashed card has left (30 without a date). */
export function fileDaysLeft(deletedAt: string | undefined, now: number = Date.now()): number {
  const t = deletedAt ? Date.parse(deletedAt) : NaN;
  if (Number.isNaN(t)) return FILE_TRASH_DAYS;
  return Math.max(0, Math.ceil((t + FILE_TRASH_DAYS * DAY - now) / DAY));
}

/** Removes a card for good, with the bytes no other card uses. */
export async function purgeFileCard(id: string): Promise<void> {
  let orphans: { hash: string; kind: string }[] = [];
  setFiles((s) => {
    const r = purgeCard(s, id);
    orphans = r.orphans;
    return r.state;
  });
  for (const b of orphans) await removeLocal(b.hash, b.kind);
}

/** Purges every trashed card whose 30 days are over. */
export async function purgeOldFileTrash(now: number = Date.now()): Promise<void> {
  for (const c of Object.values(getFiles().cards)) if (c.deletedAt && fileDaysLeft(c.deletedAt, now) === 0) await purgeFileCard(c.id);
}

/** Purges the whole file trash (keeping what a reset put there, when asked). */
export async function purgeAllFileTrash(keepReset = false): Promise<void> {
  for (const c of Object.values(getFiles().cards)) if (c.deletedAt && !(keepReset && c.resetAt)) await purgeFileCard(c.id);
}
