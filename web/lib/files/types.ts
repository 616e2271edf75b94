// Records of Instant Files. A card names its document by file identity; the
// bytes live in the bytes store, never in these records.

/** One file of a card: in practice exactly one. */
export interface CardFile {
  /** Lower-case hex SHA-256 of the bytes. */
  hash: string;
  kind: string;
  size: number;
  name: string;
  pages?: number;
}

/** A place where a card is shown: a list, and optionally a smart card in it. */
export interface FilePlace {
  list: string;
  folder?: string;
}

export interface FileNote {
  id: string;
  text: string;
  at: string;
  by?: string;
  editedAt?: string;
  deletedAt?: string;
}

export interface SentRecord {
  at: string;
  name?: string;
  other?: unknown;
}

export type FileSource = 'add' | 'scan' | 'share';

export interface FileCard {
  id: string;
  files: CardFile[];
  source?: FileSource;
  createdAt?: string;
  createdBy?: string;
  title?: string;
  subject?: string;
  place?: FilePlace;
  deletedAt?: string;
  resetAt?: string;
  dupOf?: string;
  copy?: boolean;
  off?: string[];
  sentTo?: SentRecord[];
  notes?: FileNote[];
  usedAt?: string;
  updatedAt?: string;
  dropHash?: string[];
  shareId?: string;
  fromName?: string;
  sharedAt?: string;
  shareClosed?: boolean;
  origAt?: string;
  srcEditedAt?: string;
  scannedAt?: string;
  convFrom?: 'jpg' | 'jpeg' | 'png';
  // Bookkeeping marks: copied or cleared here, read elsewhere.
  outAcct?: unknown;
  autoAt?: unknown;
  defAt?: unknown;
  solo?: unknown;
}

export interface FileBlob {
  hash: string;
  kind: string;
  size: number;
  /** Cloud storage path "u/<uid>/<hash>.<kind>", or empty. */
  path: string;
  by?: string;
  at?: string;
  up?: boolean;
  foreign?: boolean;
  over?: string;
  transit?: boolean;
}

export interface FilesState {
  cards: Record<string, FileCard>;
  blobs: Record<string, FileBlob>;
}

export function emptyFiles(): FilesState {
  return { cards: {}, blobs: {} };
}
