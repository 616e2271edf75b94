// Sharing at page start: the store's share guard, the share rows of the item
// menus and the page's share dialog.
import { addMenuRows } from '../../places/ui/menuExtras';
import { registerHost } from '../../router/hosts';
import { INBOX_ID } from '../../store/initial';
import { installShareRules } from '../install';
import { dialogShare } from './invitePlan';
import { isLiveShare } from '../records';
import { shareMenuRows } from './shareMenu';
import { openShareDialog, ShareDialogHost } from './ShareDialogHost';
import { CabinetShareReconciler, ListShareReconciler } from './Reconcilers';

export function installSharing(): void {
  installShareRules();
  registerHost('shareDialog', ShareDialogHost);
  registerHost('cabinetShareReconciler', CabinetShareReconciler);
  registerHost('listShareReconciler', ListShareReconciler);
  addMenuRows((st, kind, id) => {
    if (kind === 'list' && (id === INBOX_ID || st.state.categories.find((c) => c.id === id)?.isInbox)) return [];
    const rows = [{ label: st.t('share.shareRow'), glyph: 'share', onPress: () => openShareDialog(kind, id) }];
    const share = dialogShare(st.state, kind, id);
    // Admins and leaving, on the item the share is about (a child share's owner leaves through its parent).
    if (share && share.rootId === id && isLiveShare(share)) {
      const list = kind === 'list' ? st.state.categories.find((c) => c.id === id) : undefined;
      const group = kind === 'group' ? st.state.groups.find((g) => g.id === id) : undefined;
      const core = kind === 'core' ? (st.state.cores ?? []).find((c) => c.id === id) : undefined;
      const name = list ? st.categoryName(list) : group ? st.groupName(group) : core ? core.name : st.state.cabinets.find((k) => k.id === id)?.name;
      rows.push(...shareMenuRows(st, share, name ?? ''));
    }
    return rows;
  });
}
