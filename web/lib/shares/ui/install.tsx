// Sharing at page start: the store's share guard, the share rows of the item
// menus and the page's share dialog.
import { addMenuRows } from '../../places/ui/menuExtras';
import { registerHost } from '../../router/hosts';
import { INBOX_ID } from '../../store/initial';
import { installShareRules } from '../install';
import { openShareDialog, ShareDialogHost } from './ShareDialogHost';

export function installSharing(): void {
  installShareRules();
  registerHost('shareDialog', ShareDialogHost);
  addMenuRows((st, kind, id) => {
    if (kind === 'core') return [];
    if (kind === 'list' && (id === INBOX_ID || st.state.categories.find((c) => c.id === id)?.isInbox)) return [];
    return [{ label: st.t('share.shareRow'), glyph: 'share', onPress: () => openShareDialog(kind, id) }];
  });
}
