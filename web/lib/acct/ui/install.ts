// Bookkeeping's screens in the running program: its host in the root layout
// and its rows in the menus of the places.
import { registerHost } from '../../router/hosts';
import { addMenuRows } from '../../places/ui/menuExtras';
import { nav } from '../../wide/nav';
import { acctCoreById } from '../cores';
import { lazyHost } from '../../router/lazyHost';
import { PromptHost } from './PromptHost';
import { setShareBlock } from '../../shares/ui/ShareDialogHost';
import { getFiles } from '../../files/store';
import { getPageStore } from '../../store/store';
import { showAlert } from '../../alerts/queue';
import { holdsFiles } from '../shareBlock';

export const SHARE_BLOCK_MS = 300;

export function installBookkeeping(): void {
  // Its code loads once the slot mounts, after the first screen is painted.
  registerHost('bookkeepingHost', lazyHost(() => import('./AcctHost').then((m) => m.AcctHost)));
  registerHost('dailyBookPopups', PromptHost);
  // Sharing a place that holds documents is explained, after its menu has closed.
  setShareBlock((kind, id) => {
    const store = getPageStore();
    if (!holdsFiles(store.getSnapshot().fullState, getFiles(), kind, id)) return false;
    const t = (k: string) => store.t(k);
    setTimeout(() => showAlert(t('x17files.listFilesTitle'), t('x17files.listFilesBody'), [{ text: t('menu.ok') }]), SHARE_BLOCK_MS);
    return true;
  });
  // An accounting core opened as a plain core still leads to its bookkeeping screen.
  addMenuRows((st, kind, id) =>
    kind === 'core' && acctCoreById(st.state, id)
      ? [{ label: st.t('acctForm.menu.open'), glyph: 'calc', onPress: () => nav.push('/acct/' + encodeURIComponent(id)) }]
      : [],
  );
}
