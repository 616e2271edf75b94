// Bookkeeping's screens in the running program: its host in the root layout
// and its rows in the menus of the places.
import { registerHost } from '../../router/hosts';
import { addMenuRows } from '../../places/ui/menuExtras';
import { nav } from '../../wide/nav';
import { acctCoreById } from '../cores';
import { AcctHost } from './AcctHost';
import { PromptHost } from './PromptHost';

export function installBookkeeping(): void {
  registerHost('bookkeepingHost', AcctHost);
  registerHost('dailyBookPopups', PromptHost);
  // An accounting core opened as a plain core still leads to its bookkeeping screen.
  addMenuRows((st, kind, id) =>
    kind === 'core' && acctCoreById(st.state, id)
      ? [{ label: st.t('acctForm.menu.open'), glyph: 'calc', onPress: () => nav.push('/acct/' + encodeURIComponent(id)) }]
      : [],
  );
}
