// The per-account files host: card sync, e-mailed documents, the trash clock, the drop guard and
// the dialogs. A script of its own, loaded when its slot mounts.
import { useEffect } from 'react';
import { useAccount } from '../router/account';
import { purgeOldFileTrash } from './add';
import { FilesSyncHost } from './FilesSyncHost';
import { purgeOldNotes } from './notes';
import { setFiles } from './store';
import { TransitHost17 } from './TransitHost17';
import { FilesDialogsHost } from './ui/FilesDialogsHost';
import { useFileDragGuard } from './ui/FileDropZone';

const NOTES_PURGE_DELAY = 4000;

export function FilesHost() {
  const account = useAccount();
  useFileDragGuard();
  const uid = account && !account.isAnonymous ? account.uid : null;
  useEffect(() => {
    if (!uid) return;
    const t = setTimeout(() => {
      setFiles((s) => purgeOldNotes(s));
      void purgeOldFileTrash();
    }, NOTES_PURGE_DELAY);
    return () => clearTimeout(t);
  }, [uid]);
  return (
    <>
      {uid ? <FilesSyncHost key={'s' + uid} uid={uid} /> : null}
      {uid ? <TransitHost17 key={'t' + uid} uid={uid} /> : null}
      <FilesDialogsHost />
    </>
  );
}
