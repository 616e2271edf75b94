// Sharing at page start: the store's share guard, the share rows of the item
// menus and the page's share dialog.
import { addMenuRows } from '../../places/ui/menuExtras';
import { registerHost } from '../../router/hosts';
import { INBOX_ID } from '../../store/initial';
import { installShareRules } from '../install';
import { dialogShare } from './invitePlan';
import { askLeave } from './leave';
import { openShareDialog, ShareDialogHost } from './ShareDialogHost';
import { CabinetShareReconciler } from './Reconcilers';

export function installSharing(): void {
  installShareRules();
  registerHost('shareDialog', ShareDialogHost);
  registerHost('cabinetShareReconciler', CabinetShareReconciler);
  addMenuRows((st, kind, id) => {
    if (kind === 'core') return [];
    if (kind === 'list' && (id === INBOX_ID || st.state.categories.find((c) => c.id === id)?.isInbox)) return [];
    const rows = [{ label: st.t('share.shareRow'), glyph: 'share', onPress: () => openShareDialog(kind, id) }];
    const share = dialogShare(st.state, kind, id);
    // A child share's owner leaves through its parent.
    if (share && share.role !== 'owner' && share.rootId === id) {
      const name = kind === 'list' ? st.state.categories.find((c) => c.id === id)?.name : kind === 'group' ? st.state.groups.find((g) => g.id === id)?.name : st.state.cabinets.find((k) => k.id === id)?.name;
      rows.push({ label: st.t('share.leaveMenu'), glyph: 'exit', onPress: () => askLeave(st, share, name ?? '') });
    }
    return rows;
  });
}
