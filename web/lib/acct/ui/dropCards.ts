// Document cards dropped on a place: moved (or with Alt, copied) through the
// same path as the card menus, so shared lists and bookkeeping refuse alike.
import { showAlert } from '../../alerts/queue';
import { getFiles } from '../../files/store';
import type { StoreValue } from '../../store/store';
import { planDrop, type DropTarget } from '../dropCards';
import { copyCards, moveCards } from './docMenu';
import { clearSel, isSel, selKeys } from '../../organizer/ui/dnd/selection';
import { FILES_SCOPE } from '../../files/ui/selScope';

export function dropOwnCards(st: StoreValue, ids: readonly string[], target: DropTarget): void {
  const plan = planDrop(st.state, getFiles(), ids, target);
  if (plan.kind === 'auto') {
    const list = st.state.categories.find((l) => l.id === plan.list);
    showAlert(list ? st.categoryName(list) : st.t('x17acctui.dragTitle'), st.t('x17acctui.autoList'), [{ text: st.t('menu.ok') }]);
  } else if (plan.kind === 'copy') copyCards(st, plan.ids, plan.place);
  else if (plan.kind === 'move') moveCards(st, plan.ids, plan.place);
}

/** A document dragged by its card: with it the other selected documents, when it is one of them. */
export function dropDragged(st: StoreValue, id: string, target: DropTarget): void {
  const ids = isSel(FILES_SCOPE, id) ? [...selKeys(FILES_SCOPE)] : [id];
  dropOwnCards(st, ids, target);
  if (ids.length > 1) clearSel();
}
