// Puts Instant Files into the page: the storage download, the per-account
// hosts (card sync, e-mailed documents, the trash clock), the drop guard and
// the dialogs.
import { useEffect } from 'react';
import { registerHost } from '../router/hosts';
import { useAccount } from '../router/account';
import { purgeOldFileTrash } from './add';
import { installFileFetchers } from './fetchHook';
import { FilesSyncHost } from './FilesSyncHost';
import { purgeOldNotes } from './notes';
import { setFiles } from './store';
import { TransitHost17 } from './TransitHost17';
import { FilesDialogsHost } from './ui/FilesDialogsHost';
import { useFileDragGuard } from './ui/FileDropZone';
import { ListFilesSection } from './ui/ListFilesSection';
import { registerListSection } from '../organizer/ui/lists/listSlots';

const NOTES_PURGE_DELAY = 4000;

function FilesHost() {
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

let installed = false;

export function installFiles(): void {
  if (!installed) {
    installed = true;
    installFileFetchers();
  }
  registerHost('filesHost', FilesHost);
  registerListSection(ListFilesSection);
}
