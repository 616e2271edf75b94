// Keeps the files store bound to the signed-in account: a uid binds it, null
// (signed out) unbinds it, undefined (account not known yet) leaves it as is.
// The card sync mounts inside it as a child.
import { useEffect, type ReactNode } from 'react';
import { bindFilesAccount, flushFiles } from './store';

export function InstantFilesHost({ uid, children }: { uid: string | null | undefined; children?: ReactNode }) {
  useEffect(() => {
    if (uid !== undefined) void bindFilesAccount(uid);
  }, [uid]);
  useEffect(() => {
    // A closing page writes what the 400 ms delay still holds.
    const hide = () => void flushFiles();
    window.addEventListener('pagehide', hide);
    return () => window.removeEventListener('pagehide', hide);
  }, []);
  return <>{children ?? null}</>;
}
