// Making a card's document available on this device: the bytes store first,
// then the cloud-folder mirror, then (for a received document whose bytes sit
// in the sender's cloud storage) a checked download.
import { hasLocal, localUri, writeLocal } from './bytes';
import { MIME } from './constants';
import { markHere } from './changes';
import { sha256Hex } from './identity';
import { isPdfBytes } from './pdf';
import { cardTitle } from './queries';
import { filesAccount, getFiles, setFiles } from './store';
import type { FileCard } from './types';

/** Downloaded bytes that are not a PDF. */
export class NotPdfError extends Error {
  constructor() {
    super('not a pdf');
    this.name = 'NotPdfError';
  }
}

export interface FileFetchers {
  /** The cloud-folder mirror: reads, checks and stores the card's file; true when it did. */
  cloudFetchLocal?: (card: FileCard) => Promise<boolean>;
  /** Downloads a cloud storage path; null on any failure. */
  download?: (path: string) => Promise<Uint8Array | null>;
  /** The signed-in member's uid (the bound files account unless given). */
  memberUid?: () => string | null;
}

let fetchers: FileFetchers = {};
// The cloud-folder mirror registers itself on its own, so a later setFileFetchers keeps it.
let cloudFetcher: FileFetchers['cloudFetchLocal'] = undefined;

export function setCloudFetcher(fn: FileFetchers['cloudFetchLocal']): void {
  cloudFetcher = fn;
}

/** Wires the mirror and the storage download in (they live in other modules). */
export function setFileFetchers(next: FileFetchers): void {
  fetchers = { ...next };
}

export interface LocalFile {
  uri: string;
  kind: string;
  name: string;
}

async function tryFetch(card: FileCard): Promise<boolean> {
  try {
    return (await (fetchers.cloudFetchLocal ?? cloudFetcher)?.(card)) === true;
  } catch {
    return false;
  }
}

/**
 * The in-page address of the card's document, or null when it cannot be had
 * here (shown as missing). Rejects with NotPdfError when a download is not a PDF.
 */
export async function ensureLocal(card: FileCard): Promise<LocalFile | null> {
  const file = card.files?.[0];
  if (!file || file.kind !== 'pdf') return null;
  const { hash, kind } = file;
  if (!(await hasLocal(hash, kind)) && !(await tryFetch(card))) {
    const blob = getFiles().blobs[hash];
    if (!blob?.foreign || !blob.up || !blob.path || !fetchers.download) return null;
    let bytes: Uint8Array | null;
    try {
      bytes = await fetchers.download(blob.path);
    } catch {
      bytes = null;
    }
    if (!bytes) return null;
    if (!isPdfBytes(bytes)) throw new NotPdfError();
    let sum: string;
    try {
      sum = await sha256Hex(bytes);
    } catch {
      return null;
    }
    if (sum !== hash) return null;
    // A refused write still leaves the bytes in memory for this run.
    await writeLocal(hash, kind, bytes);
  }
  const uri = await localUri(hash, kind, MIME[kind] ?? 'application/octet-stream');
  if (!uri) return null;
  const uid = fetchers.memberUid ? fetchers.memberUid() : filesAccount();
  if (uid) setFiles((s) => markHere(s, uid, [hash]));
  return { uri, kind, name: cardTitle(card) };
}
