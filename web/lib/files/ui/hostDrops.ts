// Desktop files dropped on the window reach the page through the host: the
// web view gives the page an empty file list for them, the host keeps the
// files of the latest drop and hands over exactly those.
import { invoke } from '../../bridge';
import type { NamedFile } from '../add';

interface Dropped {
  id: number;
  name: string;
  size: number;
  folder: boolean;
}

function fromBase64(b64: string): Uint8Array {
  const s = atob(b64);
  const out = new Uint8Array(s.length);
  for (let i = 0; i < s.length; i++) out[i] = s.charCodeAt(i);
  return out;
}

/** The files of the latest drop on the window, and whether folders were among them. */
export async function hostDroppedFiles(): Promise<{ files: NamedFile[]; folders: boolean }> {
  let list: Dropped[] | null = null;
  try {
    list = await invoke<Dropped[]>('dropped_files');
  } catch {
    list = null;
  }
  if (!Array.isArray(list)) return { files: [], folders: false };
  return {
    folders: list.some((d) => d.folder),
    files: list
      .filter((d) => !d.folder && d.size >= 0)
      .map((d) => ({
        name: d.name,
        size: d.size,
        read: async () => {
          const b64 = await invoke<string>('dropped_read', { id: String(d.id) });
          if (typeof b64 !== 'string') throw new Error('not read');
          return fromBase64(b64);
        },
      })),
  };
}
