// Puts Instant Files into the page: the storage download, the per-account
// host (loaded after the first screen is painted), the drop guard and the dialogs.
import { registerHost } from '../router/hosts';
import { lazyHost } from '../router/lazyHost';
import { installFileFetchers } from './fetchHook';
import { ListFilesSection } from './ui/ListFilesSection';
import { registerListSection } from '../organizer/ui/lists/listSlots';

let installed = false;

export function installFiles(): void {
  if (!installed) {
    installed = true;
    installFileFetchers();
  }
  registerHost('filesHost', lazyHost(() => import('./FilesHost').then((m) => m.FilesHost)));
  registerListSection(ListFilesSection);
}
