// The bytes of a received document sit in the sender's cloud storage until
// they are fetched once; the page's cloud client does the download.
import { getAuth } from '../cloud/auth';
import { getBytes, getStorage, ref } from '../cloud/storage';
import { pageAccount } from '../account/service';
import { setFileFetchers } from './ensure';

export const DOWNLOAD_MS = 60_000;

function withLimit<T>(p: Promise<T>, ms: number): Promise<T | null> {
  return Promise.race([p, new Promise<null>((r) => setTimeout(() => r(null), ms))]);
}

/** Sets the storage download into the files module (once per page). */
export function installFileFetchers(): void {
  const app = pageAccount().app;
  setFileFetchers({
    download: async (path) => {
      try {
        const buf = await withLimit(getBytes(ref(getStorage(app), path)), DOWNLOAD_MS);
        return buf ? new Uint8Array(buf) : null;
      } catch {
        return null;
      }
    },
    memberUid: () => getAuth(app).currentUser?.uid ?? null,
  });
}
