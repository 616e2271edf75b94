// Which places of the menu tree take a ready-made item dragged out of the
// settings or the ready-made screen: smart cards go onto lists that may hold
// them, list types onto folders, folder kits onto drawers.
import { acctCoreOf } from '../acct/cores';
import { canHoldCard } from '../organizer/smartCards';
import type { AppState, Category } from '../store/types';
import type { DropPlace } from '../places/ui/drag';
import { canDragType } from './suggestions';

/** A ready-made item: a smart card kind ('suppliers' for the supplier card), a list type or a folder kit ('empty' for the new folder). */
export type ReadyItem = { card: string } | { list: string } | { kit: string };

/** Which lists may take a ready card of the kind. */
export function listTakesCard(state: AppState, kind: string, list: Category): boolean {
  if (kind === 'accounting') return list.defaultKey === 'econTrack' && !list.archivedAt;
  return canHoldCard(state, kind, list);
}

/** The payload id of a ready item, so a target never mistakes it for one of its own rows. */
export const readyId = (item: ReadyItem): string =>
  'card' in item ? 'card:' + item.card : 'list' in item ? 'list:' + item.list : 'kit:' + item.kit;

/** The folder a list type dropped on the place goes into, and the list it is put beside. */
export function folderSlot(place: DropPlace): { folder: string; beside?: { listId: string; after: boolean } } | null {
  if (!('folder' in place) || !place.folder) return null;
  return place.list ? { folder: place.folder, beside: { listId: place.list, after: !!place.after } } : { folder: place.folder };
}

/** Whether the place takes the item; a place that refuses shows no drop mark. */
export function readyTakes(s: AppState, item: ReadyItem, place: DropPlace): boolean {
  if ('card' in item) {
    if (!('list' in place) || !place.list) return false;
    const l = s.categories.find((c) => c.id === place.list);
    return !!l && !l.archivedAt && listTakesCard(s, item.card, l);
  }
  if ('list' in item) {
    // A folder, or a list inside one: the new list goes into that folder, beside that list.
    const folder = folderSlot(place)?.folder;
    if (!folder || !canDragType(item.list)) return false;
    const g = (s.groups ?? []).find((x) => x.id === folder);
    // A bookkeeping core's folders keep the shape they were made with.
    return !!g && !g.archivedAt && !acctCoreOf(s, g.id);
  }
  if (!('drawer' in place)) return false;
  const k = s.cabinets.find((x) => x.id === place.drawer);
  return !!k && !k.archivedAt && !acctCoreOf(s, k.id);
}
