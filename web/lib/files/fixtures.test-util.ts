// Small builders shared by the files tests.
import type { FileBlob, FileCard, FilesState } from './types';

export function card(id: string, hash: string, extra: Partial<FileCard> = {}): FileCard {
  return { id, files: [{ hash, kind: 'pdf', size: 100, name: id + '.pdf' }], source: 'add', createdAt: '2026-12-01T10:00:00.000Z', ...extra };
}

export function blob(hash: string, extra: Partial<FileBlob> = {}): FileBlob {
  return { hash, kind: 'pdf', size: 100, path: '', by: 'me', at: '2026-12-01T10:00:00.000Z', ...extra };
}

export function files(cards: FileCard[], blobs: FileBlob[] = []): FilesState {
  return { cards: Object.fromEntries(cards.map((c) => [c.id, c])), blobs: Object.fromEntries(blobs.map((b) => [b.hash, b])) };
}
