// Two rows of a list's menu that change where a list shows: folding a
// single-card list into a list of its type, and hiding a list that came
// with its folder's kit in that folder.
import { showAlert } from '../../../alerts/queue';
import type { StoreValue } from '../../../store/store';
import type { AppState, Category, Group } from '../../../store/types';
import { groupOf, setHiddenInGroup } from '../../hierarchy';
import { moveSingleIntoList, visibleCategories } from '../../lists';
import { cardTypeKey, isSingleCard } from '../../listTypes';
import { playSound } from '../sounds';

/** The lists a single-card list may fold into: visible lists of its card type, by order. */
export function singleMoveTargets(s: AppState, list: Category): Category[] {
  if (!isSingleCard(list) || !list.defaultKey) return [];
  const key = cardTypeKey(list.defaultKey);
  return visibleCategories(s)
    .filter((l) => l.id !== list.id && l.defaultKey === key && !l.archivedAt)
    .sort((a, b) => (a.order ?? 0) - (b.order ?? 0));
}

/** The name of the list type a single-card list folds into ("Clients" for a new client). */
export const singleTypeName = (t: StoreValue['t'], list: Category) => t('defaultCategories.' + cardTypeKey(list.defaultKey ?? ''));

/** The folder in which this list came with the folder's kit and still shows; none for bookkeeping lists. */
export function kitFolderOf(s: AppState, list: Category): Group | undefined {
  if (list.acctKey) return undefined;
  return (s.groups ?? []).find((g) => !g.archivedAt && (g.lockedIds ?? []).includes(list.id) && (g.listIds ?? []).includes(list.id) && !(g.hiddenIds ?? []).includes(list.id));
}

/** Asks, then folds the single-card list into the target as its first card. */
export function askMoveSingle(st: StoreValue, list: Category, target: Category, delay: number): void {
  const name = st.categoryName(list);
  const into = st.categoryName(target);
  setTimeout(
    () =>
      showAlert(st.t('single.confirmTitle', { name, list: into }), st.t('single.confirmBody', { name, list: into }), [
        { text: st.t('menu.cancel'), style: 'cancel' },
        {
          text: st.t('single.confirm'),
          onPress: () => {
            st.update((s) => moveSingleIntoList(s, list.id, target.id, name));
            playSound('create');
            st.notify(st.t('single.moved', { list: into }), 'swap-horizontal');
          },
        },
      ]),
    delay,
  );
}

export function hideInKitFolder(st: StoreValue, list: Category): void {
  const g = kitFolderOf(st.state, list);
  if (g) st.update((s) => setHiddenInGroup(s, g.id, list.id, true));
}

/** A target's line: its name and, after a middle dot, its folder's. */
export function targetLabel(st: StoreValue, l: Category): string {
  const g = groupOf(st.state, l.id);
  return g ? st.categoryName(l) + ' \u00B7 ' + st.groupName(g) : st.categoryName(l);
}
